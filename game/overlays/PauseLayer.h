#pragma once

#include "menus/Screen.h"

#include "menus/Screen.h"

#include "engine/scene/LayerColor.h"

class RunView;

namespace engine {
class MenuItem;
class Scene;
} // namespace engine

// The overlay over a paused run: resume, restart, shop, main menu, level selection, share
// and the sound switch. The HUD opens it with the level layer frozen; five seconds in, it
// may run the interstitial advert.
class PauseLayer : public engine::LayerColor, public screen::Relabelling {
public:
    static constexpr float kIdleAdvertDelay = 5.0f;

    static PauseLayer* node(const ScreenServices& services = screen::services());
    bool init(const ScreenServices& services);
    bool init() override;

    void setupAll();
    void showMusicButton();
    // Shows or hides the ghost of the level's best run.
    void showGhostSwitch();
    void idleWork();
    void resumeGame();
    void restartGame();
    void actionGarage();
    void actionMenu();
    void chooseLevel();
    void actionShare();
    void musicButtonTapped(engine::MenuItem* sender);
    // The run's HUD and this overlay in the language now chosen: the overlay is made anew
    // and returned.
    engine::Node* relabel() override;

    // The driving scene's level layer; set by the HUD right after creating the overlay.
    RunView* gameLayer = nullptr;

private:
    ScreenServices services_;
    void leaveFor(engine::Scene* (*next)());
};
