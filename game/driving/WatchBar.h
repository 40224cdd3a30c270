#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Label;
}
class mainSceneLayer;

// The controls of a watched run, along the top of its HUD: pause and play, the speed
// (1x, 2x, 4x) and back to level selection. The HUD's own driving buttons are put away.
class WatchBar : public engine::Node {
public:
    static WatchBar* create(mainSceneLayer* layer);
    // Leaves the watched run for level selection (the bar's back, and the back key).
    static void leave(mainSceneLayer* layer);

private:
    explicit WatchBar(mainSceneLayer& layer) : layer_(layer) {}
    bool build();
    void togglePause();
    void nextSpeed();
    void show();

    mainSceneLayer& layer_;
    engine::Label* pauseText_ = nullptr;
    engine::Label* speedText_ = nullptr;
    int speedIndex_ = 0;
    bool paused_ = false;
};
