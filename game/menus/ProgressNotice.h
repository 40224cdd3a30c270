#pragma once

#include "menus/Screen.h"

#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
}

// A small band at the top of the screen that tells the player what happened to their saved
// progress (a file that could not be read, a save that failed, a damaged file restored).
// Any screen can carry one; each notice is shown once, on whichever screen is up when it
// is posted, and while saving is off a short reminder stays.
class ProgressNotice : public engine::LayerColor {
public:
    static constexpr float kShowSeconds = 8.0f;

    static ProgressNotice* node(const ScreenServices& services = screen::services());
    bool init(const ScreenServices& services);
    bool init() override;
    void update(float dt) override;

private:
    ScreenServices services_;
    void showLatest();
    void settle();

    engine::Label* label_ = nullptr;
    float shownFor_ = 0.0f;
    bool showing_ = false;
};
