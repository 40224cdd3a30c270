#pragma once

#include <cstdint>

namespace simulation {

// Turns a tilt sensor's readings (accelerometer x) into the pitch they ask for, with a
// little hysteresis: the pitch moves only once a reading is half a unit plus the band away
// from the pitch it gives now. A phone held still reads a few thousandths of a g
// of noise, which would otherwise flip a reading near a rounding edge between neighbouring
// units step after step: the truck does not feel that, but every flip costs the replay
// bytes. Level is never held: any other pitch sets the chassis' spin, while level leaves
// it to the physics, so a reading that rounds to level gives level at once.
class TiltQuantiser {
public:
    // In pitch units (StepControls::kPitchUnit a full pitch): half a unit is about a quarter
    // of a degree of tilt, the smallest band that keeps a noisy phone's minute of driving
    // under a kilobyte of replay. A tilt at 10 degrees a second reaches each unit about 20 ms
    // later for it; a quicker one, no later at all.
    static constexpr float kBand = 0.5f;
    // The accelerometer x of a phone tilted to ask for a full pitch (the nose goes down for
    // positive x), and the reading that asks for a pitch in full pitches.
    static constexpr double kFullTilt = 0.5;
    static constexpr double readingOf(float fullPitches) { return -fullPitches * kFullTilt; }

    explicit TiltQuantiser(float band = kBand) : band_(band) {}
    std::int16_t pitchOf(double accelerometerX);

private:
    float band_;
    std::int16_t pitch_ = 0;
};

} // namespace simulation
