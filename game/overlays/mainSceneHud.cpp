/*
 * Builds the layer that stands over a run and keeps it in step with the driving. init makes the
 * boards, bars, hidden marker and floating texts, so that later updates mainly change captions,
 * positions and visibility. setInfo and setWay bring the run's numbers in, while draw paints the
 * route profile and the truck's ring itself, from flags that other methods set. The pause and
 * result overlays go on top, with the boards and route bar hidden under them. gameLayer is
 * assigned from outside after create, so the run is checked for null before it is used.
 */
#include "overlays/mainSceneHud.h"

#include "menus/ProgressNotice.h"
#include "menus/ZoomButton.h"
#include "overlays/CoinText.h"
#include "overlays/KeyHint.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/PauseLayer.h"
#include "overlays/RunView.h"
#include "state/GameManager.h"
#include "state/Language.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PressButton.h"
#include "services/HostBridge.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// A paused run stands wholly still, down to its spinning pickups and bursts: the picture
// under the overlay stays the same, so no frame is drawn while nothing else moves.
void freezeRun(engine::Node* node, bool frozen)
{
    if (frozen)
        node->pauseSchedulerAndActions();
    else
        node->resumeSchedulerAndActions();
    // The walk covers the whole subtree because the calls above are made node by node. Resuming
    // wakes every node it reaches, including one that was paused on its own account before the
    // freeze.
    for (engine::Node* child : node->children())
        freezeRun(child, frozen);
}

// A share of the window's height: on a window 640 high the row stands at about 607.
constexpr float kTopRow = 0.948f;
// The pause and result overlays stand above everything else of the HUD.
constexpr int kOverlayZ = 100;
// Above kOverlayZ, so that a failed save can still be read while the result overlay is up.
constexpr int kNoticeZ = 110;
constexpr const char* kBoardImage = "board2.png";
constexpr const char* kFloatFont = "Moire.ttf";
constexpr float kFloatFontSize = 20.0f;
constexpr float kCoinGrowBy = 2.0f;
constexpr float kCoinSeconds = 2.0f;
constexpr float kTimeOutGrowBy = 4.0f;
constexpr float kTimeOutSeconds = 3.0f;
// Coin texts rise for two seconds and pickups come a few at a time; a burst that finds them
// all still rising adds one more.
constexpr std::size_t kCoinTexts = 8;
// Coin texts are made with the widest words the driving scene shows.
constexpr int kWidestCoins = 20;
constexpr float kBarSeconds = 0.5f;
// The whole way of the progress mark in points, half of it on each side of the board's centre.
constexpr float kProgressTravel = 250.0f;
constexpr float kPressedScale = 0.8f;
constexpr engine::Color4B kProfileColor{230, 230, 230, 128};
constexpr engine::Color3B kLifeTextRim{16, 40, 72};
constexpr float kLifeTextRimWidth = 1.0f;
constexpr float kProfileLineWidth = 2.0f;
constexpr engine::Color4B kMarkerColor{255, 150, 20, 255};
constexpr float kMarkerRadius = 9.0f;
constexpr float kMarkerLineWidth = 2.0f;
constexpr float kMarkerScale = 1.5f;
constexpr float kMarkerRise = 26.0f; // the picture's centre above the truck
// 24 steps of 15 degrees; draw needs one point more than this to close the ring.
constexpr int kMarkerSegments = 24;

engine::Size winSize() { return engine::Director::shared().winSize(); }

// The board's icon sits at its left end, clear of the caption's leading spaces.
void addIcon(ZoomButton* board, const char* image)
{
    // addBoard can return null, and the HUD then goes on without that board or its icon.
    if (!board)
        return;
    engine::Sprite* icon = engine::Sprite::create(image);
    icon->setPosition(icon->contentSize().width * 0.5f, board->contentSize().height * 0.5f);
    board->addChild(icon);
}

void setCaption(ZoomButton* board, const char* text)
{
    if (board && board->mainLabel)
        board->mainLabel->setString(text);
}

} // namespace

mainSceneHud* mainSceneHud::create(const ScreenServices& services)
{
    auto* hud = new mainSceneHud();
    // Must be set before init, which reads the game, the language and the other services from it.
    hud->services_ = services;
    if (hud->init()) {
        hud->autorelease();
        return hud;
    }
    // A HUD that failed to start was never autoreleased, so it is deleted here; the destructor
    // copes with members that were not made yet.
    delete hud;
    return nullptr;
}

mainSceneHud::~mainSceneHud()
{
    // Only the retained actions need releasing here; the labels are children of this layer. Every
    // stored coin text has a rise, because addCoinText leaves out those without a label.
    for (const FloatText& text : coinTexts)
        text.rise->release();
    if (timeOutText.rise)
        timeOutText.rise->release();
    if (lifeBarScale)
        lifeBarScale->release();
}

bool mainSceneHud::init()
{
    if (!engine::Layer::init())
        return false;
    lifeFraction = 1.0f;
    // Retained because setInfo aims and runs this one action again for each change. It starts at
    // the full bar, matching lifeFraction, so a first setInfo without damage starts no movement.
    lifeBarScale = engine::ScaleTo::create(kBarSeconds, lifeFraction, 1.0f);
    lifeBarScale->retain();
    // Has to exist before showPause and showInfo, which hang their items on it.
    topRow = engine::Node::create();
    topRow->setDrawingCached(true);
    addChild(topRow);
    showPause();
    showInfo();
    showWay();
    truckMarker = engine::Sprite::create("progress_truck.png");
    truckMarker->setScale(kMarkerScale);
    truckMarker->setVisible(false);
    addChild(truckMarker);
    // Without touch steering the four button pointers stay null, and enableButtons passes over
    // them.
    if (services_.game->touchSteering)
        initControlButtons();
    prepareFloatTexts();
    // A run's result is saved when it ends: a save that fails is told at once.
    addChild(ProgressNotice::node(services_), kNoticeZ);
    return true;
}

// Makes a board as a button whose press does nothing, inside a menu of its own. The menu is the
// board's parent, and it is what placeTopRow moves and relabel removes.
ZoomButton* mainSceneHud::addBoard(const char* image, const char* caption)
{
    ZoomButton* board = ZoomButton::initFromNormalImage3(image, caption, GameManager::getBigFontSize(),
                                                         [this](engine::MenuItem*) { actionNod(); });
    if (!board)
        return nullptr;
    board->noZoom = true;
    topRow->addChild(engine::Menu::create({board}));
    return board;
}

void mainSceneHud::showPause()
{
    pauseButton = ZoomButton::initFromNormalImage3(kBoardImage, "||", GameManager::getBigFontSize(),
                                                   [this](engine::MenuItem*) { actionPause(); });
    if (!pauseButton)
        return;
    topRow->addChild(engine::Menu::create({pauseButton}));
}

// Fills the top row from back to front: the protection bar's background, the bar and its text are
// added after the board they lie on. Placing comes once all the items exist, and the starting
// values last.
void mainSceneHud::showInfo()
{
    const int level = services_.game->currentLevel;
    addLevelBoard();

    scoreBoard = addBoard(kBoardImage, "0");
    addIcon(scoreBoard, "cargo.png");

    lifeBoard = addBoard(kBoardImage, "");
    lifeBackground = engine::Sprite::create("life_bg.png");
    topRow->addChild(lifeBackground);
    // Anchored at its left end, so scaling shortens it towards the left.
    lifeBar = engine::Sprite::create("life.png");
    lifeBar->setAnchorPoint({0.0f, 0.5f});
    topRow->addChild(lifeBar);
    // As large as the boards' captions, over the bar: rimmed, it reads on either end of it.
    lifeLabel = engine::Label::create("", "Moire", static_cast<float>(GameManager::getBigFontSize()));
    lifeLabel->setOutline(kLifeTextRim, kLifeTextRimWidth);
    topRow->addChild(lifeLabel);

    clockBoard = addBoard(kBoardImage, "0:31");
    addIcon(clockBoard, "clock.png");
    placeTopRow();

    // A fresh run: no damage, full protection, the level's whole time and no score.
    setInfo(0, GameManager::getTruckProtect(), GameManager::getLevelParam(level).timeLimit, 0);
}

// Leaves the new board unplaced; showInfo and relabel both call placeTopRow afterwards.
void mainSceneHud::addLevelBoard()
{
    char caption[32];
    // Level 7 reads "7" in Chinese and "Level 7" otherwise.
    std::snprintf(caption, sizeof caption, services_.language->chinese() ? "%d" : "Level %d",
                  services_.game->currentLevel);
    levelBoard = addBoard(services_.language->image("game_level.png"), caption);
}

void mainSceneHud::placeTopRow()
{
    const engine::Size win = winSize();
    const float top = kTopRow * win.height;
    // The boards sit at shares of the width, so that a narrower screen brings them closer
    // without overlapping; the pause button keeps to the right edge.
    const struct {
        ZoomButton* board;
        float share;
    } boards[] = {{levelBoard, 0.1f}, {scoreBoard, 0.3f}, {lifeBoard, 0.5f}, {clockBoard, 0.7f}};
    // Each board moves through its menu: on a screen 960 wide the four stand at 96, 288, 480 and
    // 672.
    for (const auto& b : boards)
        if (b.board)
            b.board->parent()->setPosition(b.share * win.width, top);
    // Keeps the button's right edge at 99% of the width: on a screen 960 wide, a button 60 wide is
    // centred at 920.4.
    if (pauseButton)
        pauseButton->parent()->setPosition(0.99f * win.width - pauseButton->contentSize().width * 0.5f, top);
    // showInfo makes the background, bar and text together, so one check stands for all three.
    if (lifeBackground) {
        lifeBackground->setPosition(0.5f * win.width, top);
        // The bar is anchored at its left end, so it starts half its width left of the
        // background's centre.
        lifeBar->setPosition(lifeBackground->position().x - lifeBar->contentSize().width * 0.5f, top);
        lifeLabel->setPosition(lifeBackground->position());
    }
    if (auto* hint = static_cast<KeyHint*>(getChildByTag(KeyHint::kTag)))
        hint->place();
}

void mainSceneHud::showWay()
{
    const engine::Size win = winSize();
    progressBoard = engine::Sprite::create("progress_board.png");
    progressBoard->setPosition(0.5f * win.width, 0.05f * win.height);
    addChild(progressBoard, -1);
    progressTruck = engine::Sprite::create("progress_truck.png");
    // The mark starts flush with the board's left end; setWay later replaces this x and keeps the
    // y.
    progressTruck->setPosition(progressBoard->position().x - progressBoard->contentSize().width * 0.5f +
                                   progressTruck->contentSize().width * 0.5f,
                               progressBoard->position().y);
    addChild(progressTruck);
}

void mainSceneHud::initControlButtons()
{
    const engine::Size win = winSize();
    // Naming the field by member pointer lets one loop build all four buttons and store each in
    // its own place.
    struct Control {
        engine::PressButton* mainSceneHud::*field;
        const char* image;
        bool right;     // at the right screen edge, else the left
        float rowScale; // centre height in image heights: 0.5 low, 1.6 high
    };
    static constexpr Control kControls[] = {
        {&mainSceneHud::accelButton, "accelerate.png", false, 0.5f},
        {&mainSceneHud::brakeButton, "brake.png", false, 1.6f},
        {&mainSceneHud::clockwiseButton, "clockwise.png", true, 1.6f},
        {&mainSceneHud::counterclockwiseButton, "counterclockwise.png", true, 0.5f},
    };
    for (const Control& c : kControls) {
        engine::Sprite* normal = engine::Sprite::create(c.image);
        // Each state has its own sprite, so the pressed one can be shrunk without touching the
        // others.
        engine::Sprite* pressed = engine::Sprite::create(c.image);
        engine::Sprite* activated = engine::Sprite::create(c.image);
        pressed->setScale(kPressedScale);
        const engine::Size size = normal->contentSize();
        engine::PressButton* button = engine::PressButton::create(normal, pressed, activated, size.width * 0.5f);
        button->setToggleable(false);
        // With an image 100 high the low button covers 0 to 100 and the high one, centred at 160,
        // covers 110 to 210, so the two stay 10 apart.
        button->setPosition(c.right ? win.width - size.width * 0.5f : size.width * 0.5f, size.height * c.rowScale);
        addChild(button);
        this->*c.field = button;
    }
}

// Shows the run's numbers as they stand. It may be called as often as wanted, since the bar's
// action restarts only when the fraction changes.
void mainSceneHud::setInfo(int damage, int protection, int seconds, int score)
{
    // Damage beyond the protection is capped: 130 against 100 leaves 0, shown as "0/100" and not
    // as a negative number.
    const int used = damage < protection ? damage : protection;
    const int remaining = protection - used;
    // Damage 50 of protection 200 leaves 150, a fraction of 0.75. A protection below 1 gives 0,
    // which also keeps the division away from zero.
    const float fraction =
        protection >= 1 && damage < protection ? static_cast<float>(remaining) / static_cast<float>(protection) : 0.0f;
    if (fraction != lifeFraction && lifeBar) {
        // The one shared action must be off the bar before it is aimed anew. lifeFraction holds
        // the value being scaled to, not the bar's scale at this moment.
        lifeBar->stopAllActions();
        lifeBarScale->retarget(fraction, 1.0f);
        lifeBar->runAction(lifeBarScale);
        lifeFraction = fraction;
    }
    char text[32];
    // Without spaces it stays within the bar at the captions' size.
    std::snprintf(text, sizeof text, "%d/%d", remaining, protection);
    if (lifeLabel)
        lifeLabel->setString(text);
    // Six spaces leave room for the board's icon.
    std::snprintf(text, sizeof text, "      %d", seconds);
    setCaption(clockBoard, text);
    std::snprintf(text, sizeof text, "      %d", score);
    setCaption(scoreBoard, text);
}

void mainSceneHud::setWay(float progress)
{
    if (!progressTruck || !progressBoard)
        return;
    // Progress 0 puts the mark 125 left of the board's centre, 0.5 on it and 1 the same distance
    // right. The value is not clamped, so the caller keeps it within 0 to 1.
    progressTruck->setPosition(progressBoard->position().x - kProgressTravel * 0.5f + kProgressTravel * progress,
                               progressTruck->position().y);
}

// Made with the HUD, above its other items, so that a pickup or the end of the clock shows
// its text without making anything.
void mainSceneHud::prepareFloatTexts()
{
    coinTexts.reserve(kCoinTexts);
    for (std::size_t i = 0; i < kCoinTexts; ++i)
        addCoinText();
    timeOutText = makeFloatText(timeOutWords(), kTimeOutGrowBy, kTimeOutSeconds);
}

const char* mainSceneHud::timeOutWords() const { return services_.language->chinese() ? "时间到！" : "Time out!"; }

// Returns a hidden label with its retained rise, or two nulls when the label cannot be made. The
// layer owns the label as its child; the retain on the rise is given back in the destructor.
mainSceneHud::FloatText mainSceneHud::makeFloatText(const char* text, float growBy, float seconds)
{
    FloatText made;
    made.label = engine::Label::create(text, kFloatFont, kFloatFontSize);
    if (!made.label)
        return made;
    made.label->setVisible(false);
    CoinText::outline(*made.label);
    addChild(made.label);
    // Hidden once faded, ready for the next showing.
    made.rise = engine::Sequence::create(
        engine::Spawn::create(engine::ScaleBy::create(seconds, growBy), engine::FadeOut::create(seconds)),
        engine::CallFuncN::create([](engine::Node* node) { node->setVisible(false); }));
    made.rise->retain();
    return made;
}

// Returns a copy of the pair, so the result stays good even if coinTexts grows and moves its
// elements.
mainSceneHud::FloatText mainSceneHud::freeCoinText()
{
    for (const FloatText& text : coinTexts) {
        // A rise with a target is still running on its label; taking that one would cut its text
        // short.
        if (!text.rise->target())
            return text;
    }
    // The added text stays in the list, so the pool grows to the largest number seen rising at
    // once.
    return addCoinText();
}

mainSceneHud::FloatText mainSceneHud::addCoinText()
{
    const FloatText made =
        makeFloatText(CoinText::of(kWidestCoins, *services_.language).text, kCoinGrowBy, kCoinSeconds);
    // Incomplete texts are kept out, because freeCoinText and the destructor use rise without
    // checking it.
    if (made.label)
        coinTexts.push_back(made);
    return made;
}

void mainSceneHud::floatText(const FloatText& text, const char* words, engine::Color3B color, engine::Vec2 at)
{
    if (!text.label)
        return;
    engine::Label* label = text.label;
    // Frees the rise if it is still running, as when the time-out text is asked for twice within
    // its three seconds.
    label->stopAllActions();
    label->setString(words);
    label->setColor(color);
    label->setPosition(at);
    // A finished rise leaves the label enlarged, faded out and hidden. Growth is relative, so
    // without this reset a coin text would end at 2, then 4, then 8 times its size.
    label->setScale(1.0f);
    label->setOpacity(255);
    label->setVisible(true);
    label->runAction(text.rise);
}

void mainSceneHud::showTimeOut()
{
    const engine::Size win = winSize();
    floatText(timeOutText, timeOutWords(), GameManager::getMenuFontColor(), {0.5f * win.width, 0.5f * win.height});
}

void mainSceneHud::ChangeCoins(engine::Vec2 position, int n)
{
    const CoinText coins = CoinText::of(n, *services_.language);
    floatText(freeCoinText(), coins.text, coins.color, position);
}

// Hides the items rather than only disabling them. The route bar is not in this list; showRouteBar
// handles it, and the overlays' callers use both.
void mainSceneHud::enableButtons(bool on)
{
    for (engine::Node* node :
         {static_cast<engine::Node*>(levelBoard), static_cast<engine::Node*>(scoreBoard),
          static_cast<engine::Node*>(lifeBoard), static_cast<engine::Node*>(clockBoard),
          static_cast<engine::Node*>(pauseButton), static_cast<engine::Node*>(lifeBackground),
          static_cast<engine::Node*>(lifeBar), static_cast<engine::Node*>(lifeLabel),
          static_cast<engine::Node*>(accelButton), static_cast<engine::Node*>(brakeButton),
          static_cast<engine::Node*>(clockwiseButton), static_cast<engine::Node*>(counterclockwiseButton)}) {
        if (node)
            node->setVisible(on);
    }
}

void mainSceneHud::showRouteBar(bool on)
{
    // The profile line is no node of its own, so draw reads this flag to leave it out along with
    // the two sprites.
    routeBarShown_ = on;
    for (engine::Node* node : {static_cast<engine::Node*>(progressBoard), static_cast<engine::Node*>(progressTruck)}) {
        if (node)
            node->setVisible(on);
    }
    changedForDrawing();
}

void mainSceneHud::markTruck(bool shown, engine::Vec2 at)
{
    // Nothing visible changes when the mark stays hidden, wherever the truck is, or stays shown at
    // the same point, so no redraw is asked for. A position passed while hidden is not stored.
    if (shown == truckMarked_ && (!shown || at == truckMarkAt_))
        return;
    truckMarked_ = shown;
    truckMarkAt_ = at;
    if (truckMarker) {
        truckMarker->setVisible(shown);
        truckMarker->setPosition(at.x, at.y + kMarkerRise);
    }
    changedForDrawing();
}

// Freezes and silences the run, hides the HUD's items and puts the pause overlay up; removePause
// undoes these steps.
void mainSceneHud::actionPause()
{
    GameManager* game = services_.game;
    if (game->paused)
        return;
    if (gameLayer) {
        freezeRun(gameLayer->runLayer(), true);
        gameLayer->runPaused(true);
    }
    enableButtons(false);
    showRouteBar(false);
    PauseLayer* overlay = PauseLayer::node(services_);
    overlay->gameLayer = gameLayer;
    addChild(overlay, kOverlayZ);
    pauseLayer = overlay;
    // With this set, the check at the top turns a second press away, so two overlays cannot stack
    // up; removePause clears it.
    game->paused = true;
}

engine::Node* mainSceneHud::relabel()
{
    if (levelBoard && levelBoard->parent()) {
        // A new board starts visible, but under an overlay the old one was hidden, so its state is
        // carried over.
        const bool shown = levelBoard->isVisible();
        levelBoard->parent()->removeFromParent(true);
        addLevelBoard();
        placeTopRow();
        if (levelBoard)
            levelBoard->setVisible(shown);
    }
    if (auto* hint = static_cast<KeyHint*>(getChildByTag(KeyHint::kTag)))
        hint->relabel();
    if (!pauseLayer)
        return nullptr;
    // The old overlay is the caller's parent: it lives on until this frame is over.
    pauseLayer->retain();
    pauseLayer->autorelease();
    removeChild(pauseLayer, true);
    // Only the overlay is replaced: the run stays frozen and the game's paused flag stays set.
    PauseLayer* overlay = PauseLayer::node(services_);
    overlay->gameLayer = gameLayer;
    addChild(overlay, kOverlayZ);
    pauseLayer = overlay;
    return overlay;
}

void mainSceneHud::removePause()
{
    services_.host->hideAD();
    if (gameLayer) {
        freezeRun(gameLayer->runLayer(), false);
        gameLayer->runPaused(false);
    }
    enableButtons(true);
    showRouteBar(true);
    // The overlay may be gone after this, so the pointer is cleared below; relabel takes null to
    // mean that no pause is up.
    if (pauseLayer)
        removeChild(pauseLayer, true);
    services_.game->paused = false;
    pauseLayer = nullptr;
}

// Leaves the run moving behind the result; runCameToRest finds the overlay by its tag and freezes
// the run later.
void mainSceneHud::showPassLayer(const simulation::RunResult& result)
{
    enableButtons(false);
    showRouteBar(false);
    addChild(PassLevelLayer::node(result, services_), kOverlayZ, kResultTag);
}

void mainSceneHud::runCameToRest()
{
    // Does nothing until the result is up, so it can be called repeatedly. resting_ is not reset
    // in this class, which makes the freeze happen once per HUD.
    if (resting_ || !gameLayer || !getChildByTag(kResultTag))
        return;
    freezeRun(gameLayer->runLayer(), true);
    resting_ = true;
}

void mainSceneHud::draw(engine::Renderer& renderer, const engine::AffineTransform& worldTransform, float opacity)
{
    (void)opacity;
    if (truckMarked_) {
        std::array<engine::Vec2, kMarkerSegments + 1> ring;
        for (int i = 0; i <= kMarkerSegments; ++i) {
            // Step 6 is a quarter turn, the point 9 straight above the truck; step 24 is a full
            // turn and meets the first point again.
            const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / kMarkerSegments;
            ring[static_cast<std::size_t>(i)] = truckMarkAt_ + engine::Vec2(std::cos(a), std::sin(a)) * kMarkerRadius;
        }
        renderer.drawLines(worldTransform, ring.data(), static_cast<int>(ring.size()), kMarkerLineWidth, kMarkerColor,
                           true);
        // The stem runs from the ring's edge, 9 above the truck, to 18 above it, 8 short of the
        // picture's centre.
        const engine::Vec2 stem[] = {truckMarkAt_ + engine::Vec2(0.0f, kMarkerRadius),
                                     truckMarkAt_ + engine::Vec2(0.0f, kMarkerRise - 8.0f)};
        renderer.drawLines(worldTransform, stem, 2, kMarkerLineWidth, kMarkerColor, false);
    }
    // A line needs at least two points, and the run may not be attached yet.
    if (!routeBarShown_ || !gameLayer || gameLayer->routePointCount() < 2)
        return;
    renderer.drawLines(worldTransform, gameLayer->routePoints(), gameLayer->routePointCount(), kProfileLineWidth,
                       kProfileColor, true);
}
