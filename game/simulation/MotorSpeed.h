#pragma once

#include "simulation/PhysicsConstants.h"

namespace simulation {

inline constexpr float kMaxMotorSpeed = kPhysics.maxMotorSpeed;
inline constexpr float kMotorSpeedStep = kPhysics.motorSpeedStep;

// One frame of the motor speed: each held input pushes it by one step (brake up, throttle
// down: negative drives forward), then it decays by 2 %.
constexpr float nextMotorSpeed(float speed, bool brakeHeld, bool accelHeld)
{
    if (brakeHeld)
        speed += kMotorSpeedStep;
    if (accelHeld)
        speed += -kMotorSpeedStep;
    const float decayed = static_cast<float>(speed * kPhysics.motorDecay);
    return decayed < -kMaxMotorSpeed ? -kMaxMotorSpeed : (decayed > kMaxMotorSpeed ? kMaxMotorSpeed : decayed);
}

} // namespace simulation
