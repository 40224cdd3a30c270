#pragma once

#include <cstdint>

namespace simulation {

// The controls of one physics step, as small values so that live play and playback apply
// exactly the same numbers.
struct StepControls {
    bool brake = false;
    bool accel = false;
    // A pedal went down this step: a slow truck gets a kick, a fast one brakes with light.
    bool pressed = false;
    // The chassis spin asked for, in 1/kPitchUnit of a full pitch (+1 full pitch lifts the
    // nose at a rotation button's rate); 0 leaves the spin to the physics.
    std::int16_t pitch = 0;

    // A full pitch is a tilt of half a g (about 30 degrees) and spins the chassis at about
    // 0.63 rad/s, so one unit is 1/128 g of tilt (under half a degree, less than a hand
    // holding a phone wavers by) and 0.0098 rad/s (0.56 degrees a second) of spin: finer
    // than a player can feel, coarse enough that a phone held steady gives the same pitch
    // step after step and a replay of it stays small.
    static constexpr int kPitchUnit = 64;
    bool operator==(const StepControls&) const = default;
};

// A pitch in full pitches (a rotation button is +-1, a tilt reading x is -2x), quantised once.
std::int16_t quantisePitch(float fullPitches);

} // namespace simulation
