#pragma once

#include "menus/Screen.h"

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The first screen: the splash picture with the privacy link and the version, three seconds
// long. Ten taps on splash screens turn on the frame-rate display for the whole process.
class splashLayer : public engine::Layer {
public:
    static constexpr float kShowSeconds = 3.0f;
    static constexpr int kTapsForStats = 10;

    static engine::Scene* scene();
    static splashLayer* node(const ScreenServices& services = screen::services());
    bool init(const ScreenServices& services);
    bool init() override;

    void clockIt(float dt);
    void actionPrivacy();
    void touchesEnded(const engine::TouchSet& touches) override;

    bool tappedEnough = false;
    // Ends of touches on any splash screen since the process started.
    static int tapCount;

private:
    ScreenServices services_;
};
