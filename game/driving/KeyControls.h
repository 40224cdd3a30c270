#pragma once

#include "driving/VirtualControls.h"
#include "state/KeyActionTarget.h"

#include "engine/scene/Node.h"

class mainSceneLayer;

// Keyboard and game controller in the driving scene, through the phone's own input paths.
// Held inputs are read each frame (KeyBindings): the pedals (arrows, A / D, the triggers),
// tipping the nose (arrows, Q / E, the left stick) and the whole-level view (V, the
// shoulders); in touch steering they hold the HUD's four buttons. Presses come as actions:
// restart, pause, previous / next unlocked level, the ghost, and the result overlay's first
// button on Enter when no button has the focus.
class KeyControls : public engine::Node, public KeyActionTarget {
public:
    static KeyControls* attach(mainSceneLayer* layer);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool keyAction(KeyAction action) override;

    static constexpr int kTag = 0xA071;

private:
    explicit KeyControls(mainSceneLayer& layer) : layer_(layer), controls_(layer) {}
    bool onResult(KeyAction action);
    void goToLevel(int step);

    mainSceneLayer& layer_;
    driving::VirtualControls controls_;
};
