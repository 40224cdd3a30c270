#pragma once

#include "menus/Screen.h"
#include "simulation/RunResult.h"

#include "engine/base/Geometry.h"
#include "engine/scene/LayerColor.h"

#include <cstdint>

namespace engine {
class MenuItem;
class Scene;
} // namespace engine

// The overlay that ends every run: the outcome notice, the stars of a pass, and next level
// (or main menu), retry, shop, level selection and a video reward or share, for the result
// of the run it ends. For its first two seconds the back key is off and no interstitial runs.
class PassLevelLayer : public engine::LayerColor {
public:
    static constexpr float kKeypadDelay = 2.0f;
    // Asked of hasGS: 1 when a rewarded video can be offered.
    static constexpr int kVideoOfferQuestion = 2;
    // Asked of hasGS to play the video; the answer is not waited for.
    static constexpr int kVideoPlayQuestion = 3;
    // A failed run's reward: the level counts as passed with three stars.
    static constexpr std::int32_t kRewardScore = 600;

    static PassLevelLayer* node(const simulation::RunResult& result,
                                const ScreenServices& services = screen::services());
    bool init() override;
    ~PassLevelLayer() override;

    const simulation::RunResult& result() const { return result_; }

    void setupMenu();
    void showNotice();
    void showStars();
    // This run's time, the level's best and a way to watch it.
    void showRunTimes();
    void setKeypad();
    void actionFirst();
    void actionSecond();
    void actionThird();
    void actionForth();
    void actionFive();
    void actionSix(engine::MenuItem* sender);
    void ChangeCoins(engine::Vec2 point, int amount);
    void keyBackClicked() override;

private:
    ScreenServices services_;
    // A pass of any level but the last: the overlay offers the next level and doubles the
    // run's coins; after the last level, as after a failure, it offers the main menu and the
    // reward video.
    bool opensNextLevel() const { return result_.passed() && !result_.lastLevel(); }

    simulation::RunResult result_;
};
