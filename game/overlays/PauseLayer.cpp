/*
 * Puts the pause menu over a halted run and carries out the choice made. init() adds the button
 * column, the sound and ghost switches and the settings button, shows the banner and sets off the
 * timed advert. The ways out to another scene go through leaveFor(), while resumeGame() leaves the
 * removal to the HUD if there is one. gameLayer is still null during init(), so nothing built
 * there may rely on it, and the methods that use it later test it first.
 */
#include "overlays/PauseLayer.h"

#include "menus/PurchaseLayer.h"
#include "menus/Screen.h"
#include "menus/SettingsButton.h"
#include "menus/SoundSwitch.h"
#include "menus/ZoomButton.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "overlays/RunView.h"
#include "overlays/mainSceneHud.h"
#include "replay/GhostSetting.h"
#include "services/HostBridge.h"
#include "state/GameManager.h"
#include "state/Language.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemToggle.h"

#include <string>
#include <vector>

namespace {
constexpr std::uint8_t kShade = 64;
}

PauseLayer* PauseLayer::node(const ScreenServices& services)
{
    return engine::createAutoreleased<PauseLayer>(services);
}

bool PauseLayer::init(const ScreenServices& services)
{
    // Stored before init(), which reads the language, host and audio from it.
    services_ = services;
    return init();
}

bool PauseLayer::init()
{
    if (!initWithColor({0, 0, 0, kShade}))
        return false;
    setTouchEnabled(true);
    setupAll();
    services_.host->showAD();
    screen::after(this, kIdleAdvertDelay, [this] { idleWork(); });
    showMusicButton();
    showGhostSwitch();
    // A run in progress can not be built again: a new language relabels it instead.
    settingsButton::addTo(this, 0, nullptr, *services_.language);
    return true;
}

void PauseLayer::setupAll()
{
    const engine::Size win = engine::Director::shared().winSize();
    engine::Sprite* title = engine::Sprite::create(services_.language->image("paused.png"));
    title->setPosition(0.5f * win.width, 0.7f * win.height);
    addChild(title);

    struct Entry {
        const char* image;
        void (PauseLayer::*action)();
    };
    // The column from top to bottom; resume stands first and so gets the focus. A further button
    // needs a line here and a handler without arguments.
    static const Entry kColumn[] = {
        {"pause_resume.png", &PauseLayer::resumeGame}, {"pause_restart.png", &PauseLayer::restartGame},
        {"pass_shop.png", &PauseLayer::actionGarage},  {"pause_menu.png", &PauseLayer::actionMenu},
        {"pass_choose.png", &PauseLayer::chooseLevel}, {"pass_share.png", &PauseLayer::actionShare},
    };
    std::vector<engine::MenuItem*> items;
    for (const Entry& e : kColumn) {
        const std::string image = services_.language->image(e.image);
        // The lambda keeps its own copy of the member pointer and calls it on this, so the overlay
        // must live as long as its buttons.
        auto action = e.action;
        // A button that could not be made is left out, and the focus goes to the first one that
        // was.
        if (ZoomButton* b = ZoomButton::initFromNormalImage3(image.c_str(), "", GameManager::getBigFontSize(),
                                                             [this, action](engine::MenuItem*) { (this->*action)(); }))
            items.push_back(b);
    }
    if (!items.empty())
        items.front()->preferFocus();
    engine::Menu* column = engine::Menu::createWithItems(items);
    column->alignItemsVertically(0.03f * win.height);
    column->setPosition(0.5f * win.width, 0.35f * win.height);
    addChild(column);
}

void PauseLayer::showMusicButton()
{
    engine::MenuItemToggle* toggle =
        soundSwitch::create(*services_.audio, {}, [this](engine::MenuItem* sender) { musicButtonTapped(sender); });
    addChild(
        screen::soloMenu(toggle, {soundSwitch::offWidth(toggle), 0.06f * engine::Director::shared().winSize().height}));
}

void PauseLayer::showGhostSwitch()
{
    auto caption = [](const char* text) {
        engine::Label* label = engine::Label::create(text, "Moire.ttf", 16.0f);
        label->setColor(GameManager::getMenuFontColor());
        return engine::MenuItemLabel::create(label);
    };
    const bool cn = services_.language->chinese();
    // Index 0 is on and 1 is off in the caption list, in the callback and in setSelectedIndex(),
    // so the three must change together.
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::create(
        {caption(cn ? "幽灵：开" : "Ghost: on"), caption(cn ? "幽灵：关" : "Ghost: off")},
        [](engine::MenuItem* sender) {
            replay::showGhost(static_cast<engine::MenuItemToggle*>(sender)->selectedIndex() == 0);
        });
    toggle->setSelectedIndex(replay::ghostShown() ? 0 : 1);
    const engine::Size win = engine::Director::shared().winSize();
    addChild(screen::soloMenu(toggle, {win.width - toggle->contentSize().width, 0.06f * win.height}));
}

engine::Node* PauseLayer::relabel()
{
    // The HUD swaps this overlay for a new one and hands that back. Without a HUD, or when it
    // returns none, the caller gets this overlay, so the result is never null.
    mainSceneHud* hud = gameLayer ? gameLayer->runHud() : nullptr;
    engine::Node* fresh = hud ? hud->relabel() : nullptr;
    return fresh ? fresh : this;
}

void PauseLayer::musicButtonTapped(engine::MenuItem* sender) { soundSwitch::apply(*services_.audio, sender); }

void PauseLayer::idleWork() { services_.game->showITWrapper(0, this, services_); }

void PauseLayer::resumeGame()
{
    // The HUD's own resume removes this overlay and forgets it; stay alive until the
    // button's callback has returned.
    retain();
    autorelease();
    // With a HUD, removePause() does the whole job. The lines below it serve an overlay that has
    // none, and take down the banner, the overlay and the pause themselves.
    if (gameLayer && gameLayer->runHud()) {
        gameLayer->runHud()->removePause();
        return;
    }
    services_.host->hideAD();
    removeFromParent(true);
    // Reads services_ after the removal, which the reference taken at the top makes possible.
    services_.game->paused = false;
}

void PauseLayer::leaveFor(engine::Scene* (*next)())
{
    // The banner goes before the next screen is built: it may show its own.
    services_.host->hideAD();
    // paused stays set throughout leave() and is cleared last, so whatever runs inside it still
    // finds the run paused. services_ is read afterwards, so the overlay must still exist when
    // leave() returns.
    screen::leave(gameLayer ? gameLayer->runLayer() : nullptr, next);
    services_.game->paused = false;
}

void PauseLayer::restartGame()
{
    // The scene to open comes from the run itself, so without a gameLayer there is nothing to
    // restart and the tap does nothing.
    if (gameLayer)
        leaveFor(gameLayer->newRunScene());
}

void PauseLayer::actionGarage() { leaveFor(&PurchaseLayer::scene); }

void PauseLayer::actionMenu() { leaveFor(&mainMenuLayer::scene); }

void PauseLayer::chooseLevel() { leaveFor(&levelLayer::scene); }

// Leaves the overlay up and the run paused.
void PauseLayer::actionShare() { services_.host->shareME(); }
