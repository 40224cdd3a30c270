/*
 * Builds the main menu over a small physics scene and leads on from it. init() puts up world,
 * truck, pictures, menus, timers and the promotion panel in one pass; Play and Shop go through
 * leaveFor(), which stops the layer's callbacks before it changes scene. The back key opens an
 * exit question, made at its first press and toggled afterwards, while setMenuEnabled() slides
 * menu and title out or in. In each visit() the background is told which part the play sign hides.
 */
#include "menus/mainMenuLayer.h"

#include "menus/LinkSettings.h"
#include "menus/ProgressNotice.h"
#include "menus/PurchaseLayer.h"
#include "menus/Screen.h"
#include "menus/SettingsButton.h"
#include "menus/SoundSwitch.h"
#include "menus/ZoomButton.h"
#include "menus/adLayer.h"
#include "menus/levelLayer.h"
#include "pictures/Truck.h"
#include "services/HostBridge.h"
#include "state/GameManager.h"
#include "state/Language.h"

#include "engine/actions/EaseIn.h"
#include "engine/actions/MoveActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/RandomSeed.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The exit question stands over the menu's buttons, yet under the promotion panel and the progress
// notice.
enum Z { kBackgroundZ = 1, kTitleZ = 2, kBoardZ = 20, kButtonZ = 30, kExitZ = 91, kPromoZ = 92, kNoticeZ = 93 };

// The layer's own place in its scene.
constexpr int kLayerZ = 5;
constexpr float kIdleAdvertDelay = 10.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideEase = 0.5f;
constexpr float kExitButtonSpacing = 64.0f;
// The menu's scenery moves slowly: thirty frames a second show it as a player looks at a
// menu, for half the drawing of sixty. Its truck still steps on the physics' own grid.
constexpr double kFrameInterval = 1.0 / 30.0;

engine::Size winSize() { return engine::Director::shared().winSize(); }

} // namespace

engine::Scene* mainMenuLayer::scene()
{
    // Seeded before the layer is made, because the promotion panel draws its games with
    // std::rand() during init().
    std::srand(engine::randomSeed());
    engine::Scene* scene = screen::sceneOf<mainMenuLayer>(kLayerZ);
    if (scene)
        scene->setFrameInterval(kFrameInterval);
    return scene;
}

mainMenuLayer* mainMenuLayer::node(const ScreenServices& services)
{
    return engine::createAutoreleased<mainMenuLayer>(services);
}

bool mainMenuLayer::init(const ScreenServices& services)
{
    services_ = services;
    return init();
}

bool mainMenuLayer::init()
{
    if (!Layer::init())
        return false;
    services_.game->playBgAudio(true);
    const engine::Size win = winSize();

    initBox2dWorld();
    createTruck();

    background = engine::Sprite::create("background_menu.png");
    // The picture has no transparent pixel: blending it would only cost fill.
    background->setBlendMode(engine::BlendMode::Opaque);
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, kBackgroundZ);

    title = engine::Sprite::create(services_.language->image("main_title.png"));
    // titleHome() reads the title's size, and menuHome() the board's, so each picture must exist
    // before its function is called.
    title->setPosition(titleHome());
    addChild(title, kTitleZ);

    board = engine::Sprite::create("mainol.png");
    board->setPosition(win.width * 0.45f, board->contentSize().height / 2);
    addChild(board, kBoardZ);

    showMusicButton();
    showFTMenu();
    settingsButton::addTo(this, kButtonZ, &mainMenuLayer::scene, *services_.language);
    displayMainMenu();
    initSnowEmitter();

    setTouchEnabled(true);
    schedule(
        "tick", [this](float dt) { tick(dt); }, 0.0f);
    screen::after(this, kIdleAdvertDelay, [this] { idleWork(); });
    screen::after(this, screen::kKeypadDelay, [this] { setKeypad(); });
    services_.host->showAD();

    adLayer* promo = adLayer::node();
    promo->start(true);
    addChild(promo, kPromoZ);
    addChild(ProgressNotice::node(), kNoticeZ);
    return true;
}

mainMenuLayer::~mainMenuLayer()
{
    engine::logDebug("mainMenuLayer dealloc");
    // The truck is released before the world: deleting a Box2D world frees its bodies, and
    // pointers to them would dangle.
    if (truck)
        truck->release();
    delete world;
}

engine::Vec2 mainMenuLayer::menuHome() const
{
    const engine::Size b = board->contentSize();
    return {board->position().x + 0.45f * b.width, 0.53f * b.height};
}

engine::Vec2 mainMenuLayer::titleHome() const
{
    const engine::Size win = winSize();
    // The title's centre lies 0.95 of its height below the window's top, which leaves 0.45 of its
    // height free above it.
    return {win.width / 2, win.height - 0.95f * title->contentSize().height};
}

void mainMenuLayer::displayMainMenu()
{
    auto button = [this](const char* normal, const char* pressed, void (mainMenuLayer::*action)()) {
        // Held in a string of its own, so it does not depend on what the second image() call does
        // with the first result.
        const std::string normalName = services_.language->image(normal);
        return ZoomButton::itemFromNormalImage4(normalName.c_str(), services_.language->image(pressed),
                                                [this, action](engine::MenuItem*) { (this->*action)(); });
    };
    playItem = button("main_play_b.png", "main_play_g.png", &mainMenuLayer::actionPlay);
    moreGamesItem = button("main_moregames_b.png", "main_moregames_g.png", &mainMenuLayer::actionScore);
    shopItem = button("main_shop_b.png", "main_shop_g.png", &mainMenuLayer::actionShop);
    if (playItem)
        playItem->preferFocus();
    mainMenu = engine::Menu::create({playItem, moreGamesItem, shopItem});
    mainMenu->alignItemsVertically(moreGamesItem ? 0.08f * moreGamesItem->contentSize().height : 0.0f);
    mainMenu->setPosition(menuHome());
    addChild(mainMenu, kButtonZ);
}

void mainMenuLayer::showMusicButton()
{
    engine::MenuItemToggle* toggle = soundSwitch::create(
        *services_.audio, [this](engine::MenuItem*) { actionNod(); },
        [this](engine::MenuItem* sender) { musicButtonTapped(sender); });
    const engine::Size win = winSize();
    // The switch and the two link buttons share a row, at 5.3, 3.7 and 2.1 of their own widths
    // left of 0.4 W: for equal widths, 1.6 from centre to centre.
    addChild(screen::soloMenu(toggle, {0.4f * win.width - 5.3f * soundSwitch::offWidth(toggle), 0.06f * win.height}),
             kButtonZ);
}

void mainMenuLayer::showFTMenu()
{
    const engine::Size win = winSize();
    struct Social {
        const char* image;
        float widths; // how many of its own widths it stands left of 0.4 W
        void (mainMenuLayer::*action)();
    };
    for (const Social& s : {Social{"facebookNormal.png", 3.7f, &mainMenuLayer::actionFacebook},
                            Social{"twitterNormal.png", 2.1f, &mainMenuLayer::actionTwitter}}) {
        auto action = s.action;
        ZoomButton* button = ZoomButton::initFromNormalImage3(s.image, "", GameManager::getBigFontSize(),
                                                              [this, action](engine::MenuItem*) { (this->*action)(); });
        if (!button)
            continue;
        const float w = button->contentSize().width;
        addChild(screen::soloMenu(button, {0.4f * win.width - s.widths * w, 0.06f * win.height}), kButtonZ);
    }
}

// next is a function and not a scene, so the new scene is made only after this layer's callbacks,
// its snow and its back key have been stopped.
void mainMenuLayer::leaveFor(engine::Scene* (*next)())
{
    unscheduleAllCallbacks();
    if (snow)
        snow->unscheduleUpdate();
    setKeypadEnabled(false);
    services_.audio->playEffect("click.mp3");
    screen::fadeTo(next());
}

void mainMenuLayer::actionPlay() { leaveFor(&levelLayer::scene); }

void mainMenuLayer::actionShop() { leaveFor(&PurchaseLayer::scene); }

// Opens a page and stays on this screen, so unlike leaveFor() it stops nothing.
void mainMenuLayer::actionScore()
{
    services_.audio->playEffect("click.mp3");
    const LinkSettings& links = *services_.links;
    services_.host->openURL((services_.language->chinese() ? links.homePageCN : links.homePage).c_str());
}

void mainMenuLayer::actionFacebook() { services_.host->openURL(services_.links->facebookPage.c_str()); }

void mainMenuLayer::actionTwitter() { services_.host->openURL(services_.links->twitterPage.c_str()); }

void mainMenuLayer::musicButtonTapped(engine::MenuItem* sender) { soundSwitch::apply(*services_.audio, sender); }

void mainMenuLayer::setKeypad() { setKeypadEnabled(true); }

// The advert's code is 0 here and 1 from the back key; where the host allows none, nothing
// happens.
void mainMenuLayer::idleWork() { services_.game->showITWrapper(0, this, services_); }

// exitYes doubles as the sign that the question has been built. On the first press it is built
// and, if an advert notice went up, left hidden with the menu in place; otherwise it is shown and
// the menu slides away. Each later press swaps the two.
void mainMenuLayer::keyBackClicked()
{
    if (!exitYes) {
        // The advert takes the first press; where none comes (the desktop) the player would
        // otherwise press for nothing.
        const bool advert = services_.game->showITWrapper(1, this, services_);
        // Must come before showExitQuestion(), which sets the focus and the visibility of what is
        // made here.
        showExitNotice();
        showExitQuestion(!advert);
        setMenuEnabled(advert);
        return;
    }
    const bool asking = exitYes->isVisible();
    showExitQuestion(!asking);
    setMenuEnabled(asking);
}

void mainMenuLayer::showExitQuestion(bool shown)
{
    // The focus starts on No, so that a confirming key pressed by mistake does not end the game.
    if (engine::FocusRing* ring = engine::FocusRing::current())
        ring->focus(shown ? exitNo : playItem);
    // The list needs one common type, hence the casts; a button that could not be made is null and
    // skipped.
    for (engine::Node* n : {static_cast<engine::Node*>(exitYes), static_cast<engine::Node*>(exitNo),
                            static_cast<engine::Node*>(exitNotice)})
        if (n)
            n->setVisible(shown);
}

void mainMenuLayer::showExitNotice()
{
    const engine::Size win = winSize();
    exitNotice = engine::Sprite::create(services_.language->image("exitnotice.png"));
    exitNotice->setPosition(win.width / 2, 0.75f * win.height);
    addChild(exitNotice, kExitZ);

    const std::string yesImage = services_.language->image("exit_yes.png");
    exitYes = ZoomButton::initFromNormalImage3(yesImage.c_str(), "", GameManager::getBigFontSize(),
                                               [this](engine::MenuItem*) { actionYes(); });
    const std::string noImage = services_.language->image("exit_no.png");
    exitNo = ZoomButton::initFromNormalImage3(noImage.c_str(), "", GameManager::getBigFontSize(),
                                              [this](engine::MenuItem*) { actionNo(); });
    engine::Menu* question = engine::Menu::create({exitYes, exitNo});
    question->alignItemsHorizontally(kExitButtonSpacing);
    question->setPosition(win.width / 2, win.height / 2);
    addChild(question, kExitZ);
}

void mainMenuLayer::actionYes() { engine::Director::shared().end(); }

void mainMenuLayer::actionNo()
{
    showExitQuestion(false);
    setMenuEnabled(true);
}

void mainMenuLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
                          float parentOpacity)
{
    // Where the sign stands this frame, after the actions moved and zoomed it.
    leaveOutUnderSign();
    Layer::visit(renderer, parentTransform, parentOpacity);
}

// Finds the part of the background that lies under the sign's opaque area, in the background's own
// coordinates, and hands it over as the box that need not be drawn. The box stays empty while the
// sign hides nothing for certain.
void mainMenuLayer::leaveOutUnderSign()
{
    if (!background)
        return;
    engine::Rect box;
    bool shown = playItem && playItem->isVisibleInTree();
    // One see-through ancestor is enough to let the background shine through, so the whole chain
    // up to the root must have full opacity.
    for (const engine::Node* n = playItem; shown && n; n = n->parent())
        shown = n->opacity() == 255;
    // The identity stands in when the sign is not shown, as playItem may then be null.
    const engine::AffineTransform t = shown ? playItem->nodeToWorldTransform() : engine::AffineTransform::identity();
    const engine::AffineTransform b = background->nodeToWorldTransform();
    // Only while the sign stands square and solid over the background.
    if (shown && t.b == 0.0f && t.c == 0.0f && b.b == 0.0f && b.c == 0.0f) {
        const engine::Size s = playItem->contentSize();
        // Two opposite corners are enough for an unrotated box. They are sorted because a negative
        // scale would swap them: 300 and 220 give an origin of 220 and a width of 80.
        const engine::Vec2 from = background->convertToNodeSpace(
            playItem->convertToWorldSpace({kOpaqueSign.minX() * s.width, kOpaqueSign.minY() * s.height}));
        const engine::Vec2 to = background->convertToNodeSpace(
            playItem->convertToWorldSpace({kOpaqueSign.maxX() * s.width, kOpaqueSign.maxY() * s.height}));
        box = engine::Rect(std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
                           std::abs(to.y - from.y));
    }
    // Handed on only when it differs from the last box, so a resting menu causes no call.
    if (box.origin != signBox_.origin || box.size.width != signBox_.size.width ||
        box.size.height != signBox_.size.height) {
        signBox_ = box;
        background->setCoveredBox(box);
    }
}

// Does not disable the items, only moves them. When off, the menu goes 1.05 board widths beyond
// the right edge, and the title's centre 1.05 of its height above the top, so that its lower edge
// clears the window by 0.55 of its height.
void mainMenuLayer::setMenuEnabled(bool on)
{
    const engine::Size win = winSize();
    const engine::Size b = board->contentSize();
    const engine::Vec2 menuTarget = on ? menuHome() : engine::Vec2(win.width + 1.05f * b.width, 0.53f * b.height);
    const engine::Vec2 titleTarget =
        on ? titleHome() : engine::Vec2(win.width / 2, win.height + 1.05f * title->contentSize().height);
    mainMenu->runAction(engine::EaseIn::create(engine::MoveTo::create(kSlideSeconds, menuTarget), kSlideEase));
    title->runAction(engine::EaseIn::create(engine::MoveTo::create(kSlideSeconds, titleTarget), kSlideEase));
}
