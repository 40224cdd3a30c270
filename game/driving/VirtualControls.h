#pragma once

#include "simulation/AutoDriver.h"

namespace engine {
class PressButton;
}
class mainSceneLayer;

namespace driving {

// Drives the truck the way a player's fingers and a tilted phone would: through the touch
// dispatcher and the accelerometer, so keys, game controllers and the built-in driver take
// the very input paths of a phone. Tilt steering: a finger on the right or left half of the
// screen and accelerometer readings; touch steering: fingers held on the HUD's buttons.
class VirtualControls {
public:
    explicit VirtualControls(mainSceneLayer& layer) : layer_(layer) {}
    VirtualControls(const VirtualControls&) = delete;
    VirtualControls& operator=(const VirtualControls&) = delete;

    // Once a frame. pitch: positive lifts the nose (counter-clockwise), 0 leaves the spin to
    // the physics; 1 spins the chassis as fast as a rotation button does (about 0.64 rad/s).
    // Touch steering knows only the sign: its buttons turn at one rate.
    void apply(simulation::Pedal pedal, float pitch);
    // Lifts every finger this object holds.
    void release();
    bool holdsAnything() const;

private:
    // Finger ids well above any real touch screen's.
    static constexpr int kPedalFinger = 9001;
    static constexpr int kButtonFingers = 9002;

    void applyTilt(simulation::Pedal pedal, float pitch);
    void applyTouch(simulation::Pedal pedal, float pitch);
    void holdButton(int index, engine::PressButton* button, bool down);

    mainSceneLayer& layer_;
    simulation::Pedal pedal_ = simulation::Pedal::None;
    bool buttonHeld_[4] = {false, false, false, false};
};

} // namespace driving
