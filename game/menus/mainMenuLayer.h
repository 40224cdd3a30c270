#pragma once

#include "menus/Screen.h"

#include "engine/scene/Layer.h"

class b2Body;
class b2World;
class Truck;
class ZoomButton;

namespace engine {
class Menu;
class MenuItem;
class ParticleSystem;
class Scene;
class Sprite;
} // namespace engine

// The game's home: play, more games and the shop on a board, the sound switch and social
// links along the bottom, a live scene of the player's truck driving back and forth in the
// snow behind them, the promotion panel, and the exit question on the back key.
class mainMenuLayer : public engine::Layer {
public:
    // Seeds the random generator (the clock's seconds unless the host fixed a seed), then
    // builds the screen.
    static engine::Scene* scene();
    static mainMenuLayer* node(const ScreenServices& services = screen::services());
    bool init(const ScreenServices& services);
    bool init() override;
    ~mainMenuLayer() override;

    void actionPlay();
    void actionScore();
    void actionShop();
    void actionFacebook();
    void actionTwitter();
    void musicButtonTapped(engine::MenuItem* sender);
    void actionYes();
    void actionNo();
    void actionNod() {}

    void setMenuEnabled(bool on);
    void setKeypad();
    void tick(float dt);
    void idleWork();
    void keyBackClicked() override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
               float parentOpacity) override;

    // The part of each sign (as fractions of its image) that is opaque in every language and
    // state, with a texel around it: the background is not drawn where the play sign hides it.
    static constexpr engine::Rect kOpaqueSign{0.03f, 0.08f, 0.84f, 0.84f};

    engine::Menu* mainMenu = nullptr;
    ZoomButton* exitYes = nullptr;
    ZoomButton* exitNo = nullptr;
    engine::Sprite* exitNotice = nullptr;
    ZoomButton* playItem = nullptr;
    ZoomButton* moreGamesItem = nullptr;
    ZoomButton* shopItem = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* title = nullptr;
    b2World* world = nullptr;
    b2Body* groundBody = nullptr;
    Truck* truck = nullptr;
    engine::Sprite* board = nullptr;
    engine::ParticleSystem* snow = nullptr;

    // Time not yet simulated by the decorative world, kept across visits.
    static double accumulator;

private:
    ScreenServices services_;
    // What the background leaves out under the play sign, in its space.
    engine::Rect signBox_;
    void displayMainMenu();
    void showMusicButton();
    void showFTMenu();
    void showExitNotice();
    void showExitQuestion(bool shown);
    void initBox2dWorld();
    void createTruck();
    void initSnowEmitter();
    void placeSpritesFromBodies();
    void leaveFor(engine::Scene* (*next)());
    void leaveOutUnderSign();
    engine::Vec2 menuHome() const;
    engine::Vec2 titleHome() const;
};
