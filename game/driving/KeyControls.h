#pragma once

#include "driving/VirtualControls.h"

#include "engine/scene/Node.h"

class mainSceneLayer;

// Keyboard and game controller in the driving scene, through the phone's own input paths:
// left / right arrows (A / D) and the triggers are the pedals, up / down (Q / E) and the
// left stick tilt the truck. In touch steering they hold the HUD's four buttons instead.
// G shows or hides the ghost, R restarts the level at once, P pauses, and Enter on the
// result overlay takes its first button (next level after a pass, retry otherwise).
class KeyControls : public engine::Node {
public:
    static KeyControls* attach(mainSceneLayer* layer);
    void update(float dt) override;
    void onExit() override;

    static constexpr int kTag = 0xA071;

private:
    explicit KeyControls(mainSceneLayer& layer) : layer_(layer), controls_(layer) {}

    mainSceneLayer& layer_;
    driving::VirtualControls controls_;
    // Whether a key went down this frame, not merely held from before.
    static bool pressed(bool down, bool& held)
    {
        const bool fresh = down && !held;
        held = down;
        return fresh;
    }

    bool ghostKeyDown_ = false;
    bool restartKeyDown_ = false;
    bool pauseKeyDown_ = false;
    // Starts held, so an Enter still down from before the run does not leave the result.
    bool enterKeyDown_ = true;
};
