/*
 * Lays the level boards out page beside page and scrolls by moving the whole layer, page p being
 * in view at x = -p times the window width. A touch is taken in touchesBegan() either as a drag of
 * the strip or as a finger on the page dots, and activeTouch ties the later touch calls to it. The
 * page marks are the record of the current page: showPageMark() sets them and visiblePage() reads
 * them back. Scores from the profile decide which boards are locked, and are read only while the
 * layer is built.
 */
#include "menus/levelLayer.h"

#include "levels/data/LevelCount.h"
#include "menus/BestTimeButton.h"
#include "menus/ChooseSteerLayer.h"
#include "menus/Screen.h"
#include "menus/ZoomButton.h"
#include "menus/mainMenuLayer.h"
#include "services/HostBridge.h"
#include "state/GameManager.h"
#include "state/GameState.h"
#include "state/Language.h"

#include "engine/actions/MoveActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kBoardZ = 1;
constexpr int kLockZ = 2;
// Dots and marks are children of fixedLayer, so these two values order them there and not against
// the boards and locks, which belong to the strip.
constexpr int kDotZ = 8;
constexpr int kMarkZ = 9;
// A finished level's best time sits this far (of the height) under its board's centre.
constexpr float kBestTimeBelow = 0.1f;
constexpr int kMaxStarsPerChapter = 30;
constexpr int kLastPage = levelLayer::kChapters - 1;
// The strip's snap; the layer's other actions (the back key's timer) must outlive it.
constexpr int kSnapTag = 0x5A1;
// A parallax ratio of zero on both axes: the child keeps its place in the window while the strip
// moves.
const engine::Vec2 kPinned(0.0f, 0.0f);

engine::Size winSize() { return engine::Director::shared().winSize(); }

// Where the finger on the dots points, in dot widths from the band's left edge: the
// thresholds for chapters 5 down to 0.
constexpr float kDotThresholds[levelLayer::kChapters] = {8.0f, 6.5f, 5.0f, 3.5f, 2.0f, 0.5f};

struct ChapterName {
    const char* english;
    const char* chinese;
};
constexpr ChapterName kChapterNames[levelLayer::kChapters] = {
    {"Chapter 1: First Snow", "第一章 初雪"},          {"Chapter 2: Pine Hills", "第二章 松林山丘"},
    {"Chapter 3: Frozen Creek", "第三章 冰封溪谷"},    {"Chapter 4: Drift Pass", "第四章 雪堆山口"},
    {"Chapter 5: Avalanche Ridge", "第五章 雪崩山脊"}, {"Chapter 6: Summit Storm", "第六章 峰顶风暴"},
};
constexpr float kChapterNameSize = 20.0f;
constexpr float kChapterNameAt = 0.91f; // of the height, above the boards
constexpr engine::Color3B kTextRim{24, 40, 72};
// A locked board's number, above its lock, greyed like the board.
constexpr float kLockedNumberSize = 16.0f;
constexpr engine::Color3B kLockedNumberColor{206, 212, 222};
constexpr float kLockedNumberAbove = 0.22f; // of the board's height
constexpr float kLockBelow = 0.12f;
constexpr float kLockScale = 0.75f;

} // namespace

engine::Scene* levelLayer::scene() { return screen::sceneOf<levelLayer>(); }

levelLayer* levelLayer::node(const ScreenServices& services)
{
    return engine::createAutoreleased<levelLayer>(services);
}

bool levelLayer::init(const ScreenServices& services)
{
    services_ = services;
    return init();
}

levelLayer::~levelLayer() { engine::logDebug("levelLayer dealloc."); }

bool levelLayer::init()
{
    if (!Layer::init())
        return false;
    services_.game->playBgAudio(true);

    fixedLayer = engine::ParallaxNode::create();
    engine::Sprite* background = engine::Sprite::create("background_level.png");
    background->setAnchorPoint({0.0f, 0.0f});
    fixedLayer->addChild(background, 0, kPinned, {0.0f, 0.0f});
    showCornerButtons();
    showPageDots();
    addChild(fixedLayer, 0);

    showLevelBoards();
    showChapterTotals();
    // Needs the pageX values from showChapterTotals() and the marks from showPageDots(), so it
    // comes after both.
    jumpToLatestChapter();

    setTouchEnabled(true);
    layerPos = position();
    GameManager* manager = services_.game;
    // Set anew on each visit: until the choice is fixed, actionEnterGame() goes by way of
    // ChooseSteerLayer.
    manager->steerChoicePending = !manager->steerChoiceFixed;
    screen::after(this, screen::kKeypadDelay, [this] { setKeypad(); });
    services_.host->showAD();
    return true;
}

void levelLayer::showCornerButtons()
{
    const engine::Size win = winSize();
    struct Corner {
        const char* image;
        bool right;
        void (levelLayer::*action)();
    };
    for (const Corner& c : {Corner{"menu.png", true, &levelLayer::actionMainMenu},
                            Corner{"clearscores.png", false, &levelLayer::actionClear}}) {
        // Copied for the lambda, since c and the list it refers to are gone by the time the button
        // is tapped.
        auto action = c.action;
        const std::string image = services_.language->image(c.image);
        ZoomButton* button = ZoomButton::initFromNormalImage3(image.c_str(), "", GameManager::getBigFontSize(),
                                                              [this, action](engine::MenuItem*) { (this->*action)(); });
        if (!button)
            continue;
        const engine::Size b = button->contentSize();
        const float inset = 0.01f * win.width + b.width / 2;
        const engine::Vec2 at(c.right ? win.width - inset : inset, 0.02f * win.height + b.height / 2);
        // The parallax node places its child by the offset given here, so the menu's own position
        // stays zero.
        fixedLayer->addChild(screen::soloMenu(button, {0.0f, 0.0f}), 0, kPinned, at);
    }
}

void levelLayer::showPageDots()
{
    const engine::Size win = winSize();
    engine::Texture2D* dotImage = engine::TextureCache::shared().addImage("big_dot.png");
    const float b = dotImage ? dotImage->contentSize().width : 0.0f;
    // Six dots 1.5 widths apart span 7.5 widths between the outer centres; half of that, 3.75,
    // puts the row in the middle.
    const float x0 = win.width / 2 - 3.75f * b;
    const float y = 0.1f * win.height;
    for (int k = 0; k < kChapters; ++k) {
        const engine::Vec2 centre(x0 + 1.5f * b * static_cast<float>(k), y);
        ZoomButton* dot = ZoomButton::initFromNormalImage3("big_dot.png", "", GameManager::getBigFontSize(),
                                                           [this](engine::MenuItem* sender) { actionChapter(sender); });
        pageButtons[k] = dot;
        if (dot) {
            dot->setTag(k);
            fixedLayer->addChild(screen::soloMenu(dot, {0.0f, 0.0f}), kDotZ, kPinned, centre);
        }
        pageMarks[k] = engine::Sprite::create("small_dot.png");
        pageMarks[k]->setVisible(false);
        fixedLayer->addChild(pageMarks[k], kMarkZ, kPinned, centre);
    }
    pageMarks[0]->setVisible(true);
    const engine::Size dot = pageButtons[0] ? pageButtons[0]->contentSize() : engine::Size(b, b);
    // Reaches one dot width past the outer centres (1 + 7.5 + 1 = 9.5) and two heights above and
    // below, so the finger need not be exact.
    dotsArea = engine::Rect(x0 - dot.width, y - 2.0f * dot.height, 9.5f * dot.width, 4.0f * dot.height);
}

void levelLayer::showLevelBoards()
{
    const engine::Size win = winSize();
    const GameState* state = services_.profile;
    for (int i = 0; i < levels::kLevelCount; ++i) {
        const int level = i + 1;
        // Two rows of five to a page. Level 17 has i = 16: page 1, column 1, row 1, so x is 4/3 of
        // the window's width and y is 0.45 of its height.
        const engine::Vec2 at(win.width * static_cast<float>(i / kLevelsPerChapter) + win.width / 6 +
                                  win.width / 6 * static_cast<float>(i % 5),
                              0.7f * win.height - 0.25f * win.height * static_cast<float>((i % kLevelsPerChapter) / 5));
        const std::int32_t score = state->getScore(level);
        // A score of 0 means locked. An open level without a result must hold another value, such
        // as the kUnlocked that actionClear() gives level 1.
        const bool locked = score == 0;
        ZoomButton* board = ZoomButton::initFromNormalImage2(
            locked ? "levelboard2.png" : "levelboard1.png", level, GameManager::GetStarsCount(score), "",
            [this](engine::MenuItem* sender) { actionEnterGame(sender); });
        if (!board)
            continue;
        // In place before setEnabled(false) below; a locked board gets the lock and the grey
        // number instead of its own content.
        board->hideContentWhenDisabled = true;
        board->setTag(level);
        // The newest unlocked level takes the focus: boards are made in level order.
        if (!locked)
            board->preferFocus();
        if (locked) {
            board->setEnabled(false);
            // The lock steps down to make room for the level's number above it.
            const float h = board->contentSize().height;
            engine::Sprite* lock = engine::Sprite::create("lock.png");
            lock->setScale(kLockScale);
            lock->setPosition(at - engine::Vec2(0.0f, kLockBelow * h));
            addChild(lock, kLockZ);
            char number[8];
            std::snprintf(number, sizeof number, "%d", level);
            engine::Label* label = engine::Label::create(number, "Moire.ttf", kLockedNumberSize);
            label->setColor(kLockedNumberColor);
            label->setOutline(kTextRim, 1.0f);
            label->setPosition(at + engine::Vec2(0.0f, kLockedNumberAbove * h));
            addChild(label, kLockZ);
        }
        addChild(screen::soloMenu(board, at), kBoardZ);
        if (engine::Menu* time =
                bestTimeButton(level, at - engine::Vec2(0.0f, kBestTimeBelow * win.height), this, *services_.records))
            addChild(time, kBoardZ);
    }
}

void levelLayer::showChapterTotals()
{
    const engine::Size win = winSize();
    const GameState* state = services_.profile;
    const float fontSize = std::trunc(static_cast<float>(GameManager::getBigFontSize()) * 1.2f);
    for (int p = 0; p < kChapters; ++p) {
        // The strip's x that brings page p into view; jumpTo() and touchesEnded() depend on it.
        pageX[p] = -win.width * static_cast<float>(p);
        const engine::Vec2 at(0.45f * win.width + win.width * static_cast<float>(p), 0.25f * win.height);
        engine::Sprite* star = engine::Sprite::create("yellowstarbig.png");
        star->setPosition(at);
        addChild(star);

        int total = 0;
        for (int n = p * kLevelsPerChapter + 1; n <= (p + 1) * kLevelsPerChapter; ++n)
            total += GameManager::GetStarsCount(state->getScore(n));
        char text[16];
        std::snprintf(text, sizeof text, " %d/%d", total, kMaxStarsPerChapter);
        engine::Label* label = engine::Label::create(text, "Moire.ttf", fontSize);
        label->setPosition(at + engine::Vec2(label->contentSize().width, 0.0f));
        addChild(label);

        const ChapterName& name = kChapterNames[p];
        engine::Label* title = engine::Label::create(services_.language->chinese() ? name.chinese : name.english,
                                                     "Moire.ttf", kChapterNameSize);
        title->setOutline(kTextRim, 1.5f);
        title->setPosition(0.5f * win.width + win.width * static_cast<float>(p), kChapterNameAt * win.height);
        addChild(title);
    }
}

void levelLayer::jumpToLatestChapter()
{
    const GameState* state = services_.profile;
    int latest = 1;
    // Searched from the top, so the first hit is the highest open level; with none, level 1
    // stands. Level 23 gives (23 - 1) / 10 = page 2, the third chapter.
    for (int n = levels::kLevelCount; n >= 1; --n)
        if (state->getScore(n) > 0) {
            latest = n;
            break;
        }
    jumpTo((latest - 1) / kLevelsPerChapter);
}

// Moves at once, without an action. A snap still running would drag the strip away again, so
// callers stop it first. layerPos is renewed because the next drag adds to it.
void levelLayer::jumpTo(int page)
{
    setPosition(pageX[page], position().y);
    layerPos = position();
    showPageMark(page);
}

void levelLayer::showPageMark(int page)
{
    for (int k = 0; k < kChapters; ++k)
        pageMarks[k]->setVisible(k == page);
}

int levelLayer::visiblePage() const
{
    for (int k = kChapters - 1; k >= 0; --k)
        if (pageMarks[k] && pageMarks[k]->isVisible())
            return k;
    return 0;
}

void levelLayer::actionChapter(engine::MenuItem* sender)
{
    // touchesEnded() passes a dot that may be null; -1 then fails the range check and nothing
    // moves.
    const int p = sender ? sender->tag() : -1;
    if (p < 0 || p > kLastPage)
        return;
    stopActionByTag(kSnapTag);
    jumpTo(p);
}

const engine::Touch* levelLayer::followed(const engine::TouchSet& touches) const
{
    for (const engine::Touch* t : touches)
        if (t->id == activeTouch)
            return t;
    return nullptr;
}

void levelLayer::touchesBegan(const engine::TouchSet& touches)
{
    if (activeTouch != -1)
        return;
    // When several fingers land together, the first one found on the dots ends the search;
    // otherwise the last of them is followed.
    for (const engine::Touch* t : touches) {
        activeTouch = t->id;
        if (dotsArea.containsPoint(t->location)) {
            dragOnDots = true;
            pageAtTouch = visiblePage();
            hoverPage = pageAtTouch;
            return;
        }
        lastTouch = t->location;
    }
}

// Dot k has its centre 1 + 1.5k widths from the band's left edge and its threshold half a width
// earlier, so the gap after a dot still belongs to it. With dots 20 wide and the finger at 70, the
// threshold of 3.5 widths is the first one met: page 2. Closer than half a width to the band's
// left edge, the last page chosen stays.
int levelLayer::pageUnderFinger(float x) const
{
    if (x < dotsArea.origin.x)
        return 0;
    if (x > dotsArea.origin.x + dotsArea.size.width)
        return kLastPage;
    const float b = pageButtons[0] ? pageButtons[0]->contentSize().width : 1.0f;
    const float d = x - dotsArea.origin.x;
    for (int i = 0; i < kChapters; ++i)
        if (d >= kDotThresholds[i] * b)
            return kLastPage - i;
    return std::clamp(hoverPage, 0, kLastPage);
}

void levelLayer::touchesMoved(const engine::TouchSet& touches)
{
    const engine::Touch* t = followed(touches);
    if (!t)
        return;
    if (dragOnDots) {
        hoverPage = pageUnderFinger(t->location.x);
        showPageMark(hoverPage);
        return;
    }
    // An x of -1 means no previous point, as after a cancelled touch; starting from the present
    // one avoids a jump.
    if (lastTouch.x == -1.0f)
        lastTouch = t->location;
    layerPos = engine::Vec2(layerPos.x + t->location.x - lastTouch.x, position().y);
    setPosition(layerPos);
    lastTouch = t->location;
}

void levelLayer::touchesEnded(const engine::TouchSet& touches)
{
    if (!followed(touches))
        return;
    activeTouch = -1;
    if (dragOnDots) {
        dragOnDots = false;
        // The mark first returns to the page still in view, so it is right even if actionChapter()
        // turns nothing.
        showPageMark(pageAtTouch);
        actionChapter(pageButtons[hoverPage]);
        return;
    }
    const float x = position().x;
    int nearest = 0;
    float best = std::min(std::fabs(x - pageX[0]), 100.0f * winSize().width);
    // At x = -700 with a window 480 wide, the first distances are 700, 220 and 260, so page 1
    // wins. On a tie the lower page stays.
    for (int k = 1; k < kChapters; ++k)
        if (std::fabs(x - pageX[k]) < best) {
            best = std::fabs(x - pageX[k]);
            nearest = k;
        }
    stopActionByTag(kSnapTag);
    // layerPos takes the end of the snap in advance, so the next drag adds to the page's place.
    layerPos = engine::Vec2(pageX[nearest], position().y);
    runAction(engine::MoveTo::create(kSnapSeconds, layerPos))->setTag(kSnapTag);
    showPageMark(nearest);
}

void levelLayer::touchesCancelled(const engine::TouchSet& touches)
{
    // A cancelled finger is let go of, so later touches are followed again.
    if (!followed(touches))
        return;
    activeTouch = -1;
    dragOnDots = false;
    lastTouch = {-1.0f, -1.0f};
}

void levelLayer::actionEnterGame(engine::MenuItem* sender)
{
    services_.audio->playEffect("click.mp3");
    const int level = sender->tag();
    if (level > levels::kLevelCount)
        return;
    // No back key during the fade, or it would start a second change of scene.
    setKeypadEnabled(false);
    GameManager* manager = services_.game;
    manager->currentLevel = level;
    screen::fadeTo(manager->steerChoicePending ? ChooseSteerLayer::scene() : screen::drivingScene()());
}

// Every level is locked and then the first reopened; in the reverse order the loop would lock it
// too. The boards keep the look they were made with, so a new scene is built.
void levelLayer::actionClear()
{
    GameState* state = services_.profile;
    setKeypadEnabled(false);
    for (int n = 1; n <= levels::kLevelCount; ++n)
        state->setScore(n, 0);
    state->setScore(1, GameState::kUnlocked);
    screen::fadeTo(levelLayer::scene());
}

void levelLayer::actionMainMenu() { screen::leave(this, &mainMenuLayer::scene); }

void levelLayer::keyBackClicked() { actionMainMenu(); }

void levelLayer::setKeypad() { setKeypadEnabled(true); }

bool levelLayer::scrollFocus(engine::FocusMove move)
{
    const int step = move == engine::FocusMove::Right ? 1 : move == engine::FocusMove::Left ? -1 : 0;
    // Up and down leave the step at 0 and are refused, as is a step past either end; false says
    // that no page was turned.
    const int page = visiblePage() + step;
    if (step == 0 || page < 0 || page > kLastPage)
        return false;
    stopActionByTag(kSnapTag);
    jumpTo(page);
    return true;
}
