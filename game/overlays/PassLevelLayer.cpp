/*
 * Closes a run with a shaded overlay built from its RunResult. node() stores the result and the
 * services before init(), whose steps read them to add the button column, the notice, the stars
 * and the figures. Timed actions bring these in within three seconds, while setKeypad() waits for
 * its own delay. opensNextLevel() picks one of two forms of the overlay, and setupMenu(),
 * actionFirst() and actionSix() must agree on it. The button handlers then leave for another
 * scene, or share or pay out in place.
 */
#include "overlays/PassLevelLayer.h"

#include "levels/data/LevelCount.h"
#include "menus/PurchaseLayer.h"
#include "menus/Screen.h"
#include "menus/ZoomButton.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "overlays/CoinText.h"
#include "overlays/RunResultBoard.h"
#include "services/HostBridge.h"
#include "state/GameManager.h"
#include "state/GameState.h"
#include "state/Language.h"

#include "engine/actions/ColorActions.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kShade = 64;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideEase = 0.5f;
constexpr float kStarPop = 0.25f;

engine::Size winSize() { return engine::Director::shared().winSize(); }

// The notice for an outcome; null for none.
const char* noticeImage(const simulation::RunResult& result)
{
    // Running is the outcome that breaks out to the null below, on which showNotice() adds
    // nothing.
    switch (result.outcome) {
    case simulation::Outcome::Passed:
        return result.lastLevel() ? "goodjob.png" : "congratulations.png";
    case simulation::Outcome::Wrecked:
        return "gameover_crash.png";
    case simulation::Outcome::TimedOut:
        return "gameover_time_isup.png";
    case simulation::Outcome::Running:
        break;
    }
    return nullptr;
}

engine::FiniteTimeAction* easedMove(engine::Vec2 to)
{
    return engine::EaseIn::create(engine::MoveTo::create(kSlideSeconds, to), kSlideEase);
}

} // namespace

PassLevelLayer* PassLevelLayer::node(const simulation::RunResult& result, const ScreenServices& services)
{
    auto* layer = new PassLevelLayer();
    layer->result_ = result;
    layer->services_ = services;
    // A failed init() deletes the layer, and the destructor uses services_.game, so the services
    // must be stored by now.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PassLevelLayer::~PassLevelLayer()
{
    engine::logDebug("PassLevelLayer dealloc");
    // Undoes what setKeypad() set, and runs even if the overlay goes before that delay is over.
    // The game manager must therefore outlive the layer.
    services_.game->skipForegroundAd = false;
}

bool PassLevelLayer::init()
{
    if (!initWithColor({0, 0, 0, kShade}))
        return false;
    services_.game->playBgAudio(true);
    setupMenu();
    showNotice();
    showStars();
    showRunTimes();
    setTouchEnabled(true);
    screen::after(this, kKeypadDelay, [this] { setKeypad(); });
    services_.host->showAD();
    return true;
}

void PassLevelLayer::setKeypad()
{
    setKeypadEnabled(true);
    GameManager* manager = services_.game;
    manager->showITWrapper(1, this, services_);
    // Raised after the advert has been asked for; it then stays up until the destructor clears it.
    manager->skipForegroundAd = true;
}

void PassLevelLayer::setupMenu()
{
    // False after a pass of the last level too: that run gets the main menu button and, like a
    // failure, has retry at the top.
    const bool passed = opensNextLevel();
    auto button = [this](const char* image, engine::MenuItem::Callback action) {
        const std::string name = services_.language->image(image);
        return ZoomButton::initFromNormalImage3(name.c_str(), "", GameManager::getBigFontSize(), std::move(action));
    };
    ZoomButton* first =
        button(passed ? "pass_next.png" : "pause_menu.png", [this](engine::MenuItem*) { actionFirst(); });
    ZoomButton* retry = button("pass_retry.png", [this](engine::MenuItem*) { actionSecond(); });
    ZoomButton* shop = button("pass_shop.png", [this](engine::MenuItem*) { actionThird(); });
    ZoomButton* levels = button("pass_choose.png", [this](engine::MenuItem*) { actionForth(); });
    ZoomButton* last = services_.host->hasGS(kVideoOfferQuestion) == 1
                           ? button(passed ? "double_video.png" : "pass_level_video.png",
                                    [this](engine::MenuItem* sender) { actionSix(sender); })
                           : button("pass_share.png", [this](engine::MenuItem*) { actionFive(); });

    const std::vector<engine::MenuItem*> items = passed
                                                     ? std::vector<engine::MenuItem*>{first, retry, shop, levels, last}
                                                     : std::vector<engine::MenuItem*>{retry, first, shop, levels, last};
    // The top button takes the focus, so the order above also picks the default choice: the next
    // level if there is one to open, retry otherwise.
    if (items.front())
        items.front()->preferFocus();
    engine::Menu* column = engine::Menu::createWithItems(items);
    const engine::Size win = winSize();
    column->alignItemsVertically(0.03f * win.height);
    column->setPosition(0.5f * win.width, -1.35f * win.height);
    addChild(column);
    // Waits half a second below the screen, then rises for another half: on a height of 320 from
    // -432 to 96, at rest one second in, just as the first star starts.
    column->runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                               easedMove({0.5f * win.width, 0.3f * win.height})));
}

void PassLevelLayer::showNotice()
{
    const char* image = noticeImage(result_);
    if (!image)
        return;
    const engine::Size win = winSize();
    if (result_.passed() && result_.lastLevel()) {
        engine::Sprite* stamp = engine::Sprite::create("mission_completed.png");
        stamp->setPosition(0.85f * win.width, 0.0f);
        stamp->setScale(0.1f);
        addChild(stamp);
        // Speed 2 plays the half-second spawn in a quarter of a second; the stamp rises, turns and
        // grows from a tenth to full size all at once.
        stamp->runAction(engine::Speed::create(
            engine::Spawn::create(engine::MoveTo::create(0.5f, {0.8f * win.width, 0.6f * win.height}),
                                  engine::RotateTo::create(0.5f, -45.0f), engine::ScaleTo::create(0.5f, 1.0f)),
            2.0f));
    }
    engine::Sprite* notice = engine::Sprite::create(services_.language->image(image));
    notice->setPosition(0.5f * win.width, 1.75f * win.height);
    addChild(notice);
    notice->runAction(easedMove({0.5f * win.width, 0.75f * win.height}));
}

void PassLevelLayer::showStars()
{
    if (!result_.passed())
        return;
    const int yellow = result_.stars;
    const engine::Size win = winSize();
    for (int k = 0; k < 3; ++k) {
        const bool lit = k < yellow;
        engine::Sprite* star = engine::Sprite::create(lit ? "yellowstarbig.png" : "greystarbig.png");
        star->setPosition((0.4f + 0.1f * static_cast<float>(k)) * win.width, 0.6f * win.height);
        star->setOpacity(0);
        addChild(star);
        // Star k waits 1.0 + 0.5 * k seconds: 1.0, 1.5 and 2.0. A lit one then takes 0.75 s to
        // fade in, swell and shrink back, so the next one starts before it is done.
        std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(1.0f + 0.5f * static_cast<float>(k)),
                                                        engine::FadeIn::create(kStarPop)};
        if (lit) {
            steps.push_back(engine::ScaleTo::create(kStarPop, 2.0f));
            steps.push_back(engine::ScaleTo::create(kStarPop, 1.0f));
        }
        star->runAction(engine::Sequence::createWithActions(steps));
    }
}

void PassLevelLayer::showRunTimes()
{
    // currentLevel still names the level just driven; actionFirst() raises it only on the way out.
    const int level = services_.game->currentLevel;
    RunResultBoard* board = RunResultBoard::create(level, *services_.records, *services_.language,
                                                   [this](const replay::Replay& run) { screen::watchRun(this, run); });
    if (!board)
        return;
    const engine::Size win = winSize();
    board->setPosition(0.025f * win.width, 0.62f * win.height);
    addChild(board);
}

void PassLevelLayer::actionFirst()
{
    GameManager* manager = services_.game;
    if (!opensNextLevel()) {
        screen::leave(this, &mainMenuLayer::scene);
        return;
    }
    // Retry leaves for the same driving scene, so the raised level number is what makes this one
    // the next level. opensNextLevel() has ruled out the last level by now.
    ++manager->currentLevel;
    screen::leave(this, screen::drivingScene());
}

void PassLevelLayer::actionSecond() { screen::leave(this, screen::drivingScene()); }

void PassLevelLayer::actionThird() { screen::leave(this, &PurchaseLayer::scene); }

void PassLevelLayer::actionForth() { screen::leave(this, &levelLayer::scene); }

void PassLevelLayer::actionFive() { services_.host->shareME(); }

void PassLevelLayer::actionSix(engine::MenuItem* sender)
{
    services_.host->hasGS(kVideoPlayQuestion);
    GameState* state = services_.profile;
    if (!opensNextLevel()) {
        const int level = services_.game->currentLevel;
        // The reward only ever raises a score: a stored 450 becomes 600, while 720 stays as it is.
        if (GameState::scoreOf(state->getScore(level)) < kRewardScore) {
            state->setScore(level, kRewardScore);
            // The next level is unlocked only while its entry is still 0, so a score already
            // stored there is kept. The bound keeps level + 1 within the level count.
            if (level < levels::kLevelCount && state->getScore(level + 1) == 0)
                state->setScore(level + 1, GameState::kUnlocked);
        }
        screen::leave(this, &levelLayer::scene);
        return;
    }
    // A run with 35 coins pays out 70, and the same figure is shown rising from the screen.
    const int amount = 2 * result_.coins;
    state->incCoins(amount, true);
    const engine::Size win = winSize();
    ChangeCoins({0.5f * win.width, 0.6f * win.height}, amount);
    // With its button hidden the payout can not be tapped a second time. This branch needs a real
    // sender, not null.
    sender->setVisible(false);
}

void PassLevelLayer::ChangeCoins(engine::Vec2 point, int amount)
{
    const CoinText coins = CoinText::of(amount, *services_.language);
    engine::Label* label = engine::Label::create(coins.text, "Moire.ttf", 20.0f);
    label->setColor(coins.color);
    CoinText::outline(*label);
    label->setPosition(point);
    addChild(label);
    label->runAction(engine::Spawn::create(engine::ScaleBy::create(2.0f, 2.0f), engine::FadeOut::create(2.0f)));
}

// Takes effect only once setKeypad() has turned the keypad on.
void PassLevelLayer::keyBackClicked() { screen::leave(this, &mainMenuLayer::scene); }
