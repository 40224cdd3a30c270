/*
 * Shows the steering question with a tilt and a touch button and stores the answer in GameManager.
 * Both button actions go through choose, which records the mode and then leaves for the driving
 * scene. The back key returns to level selection without an answer.
 */
#include "menus/ChooseSteerLayer.h"

#include "menus/Screen.h"
#include "menus/ZoomButton.h"
#include "menus/levelLayer.h"
#include "state/GameManager.h"
#include "state/Language.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

namespace {
constexpr int kButtonZ = 90;
}

engine::Scene* ChooseSteerLayer::scene() { return screen::sceneOf<ChooseSteerLayer>(); }

ChooseSteerLayer* ChooseSteerLayer::node(const ScreenServices& services)
{
    return engine::createAutoreleased<ChooseSteerLayer>(services);
}

// Services have to be stored before init() runs, because init() already uses the language to find
// the panel image.
bool ChooseSteerLayer::init(const ScreenServices& services)
{
    services_ = services;
    return init();
}

bool ChooseSteerLayer::init()
{
    if (!Layer::init())
        return false;
    setTouchEnabled(true);
    const engine::Size win = engine::Director::shared().winSize();

    engine::Sprite* background = engine::Sprite::create("background_level.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    engine::Sprite* panel = engine::Sprite::create(services_.language->image("choose_steer.png"));
    panel->setPosition(win.width / 2, 0.45f * win.height);
    addChild(panel);

    ZoomButton* tilt =
        ZoomButton::itemFromNormalImage4("choose_steer_tilt.png", nullptr, [this](engine::MenuItem*) { actionTilt(); });
    ZoomButton* touch = ZoomButton::itemFromNormalImage4("choose_steer_touch.png", nullptr,
                                                         [this](engine::MenuItem*) { actionTouch(); });
    // Either button may be null, so each is checked before its zoom is set.
    for (ZoomButton* b : {tilt, touch})
        if (b)
            b->zoomFactor = kButtonZoom;
    // Keys and pads hold the touch buttons.
    if (touch)
        touch->preferFocus();
    engine::Menu* menu = engine::Menu::create({tilt, touch});
    // The gap is 30 percent of the tilt button's width: 30 points for a button 100 wide, and none
    // if that button is missing.
    menu->alignItemsHorizontally(tilt ? 0.3f * tilt->contentSize().width : 0.0f);
    menu->setPosition(panel->position() + engine::Vec2(0.0f, -0.08f * panel->contentSize().height));
    addChild(menu, kButtonZ);

    screen::after(this, screen::kKeypadDelay, [this] { setKeypad(); });
    return true;
}

// Sets both flags before drivingScene() is called, so the next scene is picked with the choice
// already in place.
void ChooseSteerLayer::choose(bool touch)
{
    GameManager* manager = services_.game;
    manager->touchSteering = touch;
    manager->steerChoicePending = false;
    screen::leave(this, screen::drivingScene());
}

void ChooseSteerLayer::actionTilt() { choose(false); }

void ChooseSteerLayer::actionTouch() { choose(true); }

void ChooseSteerLayer::setKeypad() { setKeypadEnabled(true); }

// Bypasses choose, so the steering mode and the pending flag keep their values.
void ChooseSteerLayer::keyBackClicked() { screen::leave(this, &levelLayer::scene); }
