#pragma once

#include "menus/Screen.h"

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// Before a level started from level selection: tilt or touch steering. The choice lives in
// GameManager for the rest of the process; the driving scene opens at once.
class ChooseSteerLayer : public engine::Layer {
public:
    static constexpr float kButtonZoom = 1.1f;

    static engine::Scene* scene();
    static ChooseSteerLayer* node(const ScreenServices& services = screen::services());
    bool init(const ScreenServices& services);
    bool init() override;

    void actionTilt();
    void actionTouch();
    void setKeypad();
    void keyBackClicked() override;

private:
    ScreenServices services_;
    void choose(bool touch);
};
