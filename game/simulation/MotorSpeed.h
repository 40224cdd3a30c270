#pragma once

namespace simulation {

// The wheel motors turn at most four turns a second either way.
constexpr float kMaxMotorSpeed = 25.132742f;
constexpr float kMotorSpeedStep = 0.65f;

// One frame of the motor speed: each held input pushes it by one step (brake up, throttle
// down: negative drives forward), then it decays by 2 %.
constexpr float nextMotorSpeed(float speed, bool brakeHeld, bool accelHeld)
{
    if (brakeHeld)
        speed += kMotorSpeedStep;
    if (accelHeld)
        speed += -kMotorSpeedStep;
    const float decayed = static_cast<float>(speed * 0.98);
    return decayed < -kMaxMotorSpeed ? -kMaxMotorSpeed : (decayed > kMaxMotorSpeed ? kMaxMotorSpeed : decayed);
}

} // namespace simulation
