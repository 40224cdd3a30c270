/*
 * Drives the level selection screen with simulated touches and frames and checks what a player
 * would see and what ends up in the saved state. The usual order is to set scores, language or
 * steering flags, build the screen with open(), then press or drag and let time pass before
 * reading the result. Boards, chapter totals and locks are found by walking the node tree, so the
 * helpers depend on how the layer nests its menus, labels and sprites. Chapters are pages one
 * screen wide on a strip that moves left, so page n rests at x = -n * kW.
 */
#include "../flow/ScreenStage.h"

#include "driving/mainSceneLayer.h"
#include "menus/ChooseSteerLayer.h"
#include "menus/ZoomButton.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/ui/Menu.h"

#include <algorithm>
#include <vector>

namespace {

class LevelSelectionTest : public ScreenStage {
protected:
    // The layer returned belongs to the scene just shown. Another call builds another layer, so a
    // pointer from an earlier call should not be used after it.
    levelLayer* open()
    {
        show(levelLayer::scene());
        return find<levelLayer>();
    }

    // A board's tag is its level number. The search covers the menus directly under the layer and
    // gives null when no button carries that number.
    static ZoomButton* board(levelLayer* layer, int level)
    {
        for (engine::Node* child : layer->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                for (engine::Node* item : menu->children())
                    if (auto* b = dynamic_cast<ZoomButton*>(item); b && b->tag() == level)
                        return b;
        return nullptr;
    }

    // Totals come back in the layer's child order, which is why tests can read the first entry as
    // chapter one. The text keeps its leading space, as in " 5/30".
    static std::vector<std::string> chapterTotals(levelLayer* layer)
    {
        std::vector<std::string> out;
        for (engine::Node* child : layer->children())
            if (auto* label = dynamic_cast<engine::Label*>(child);
                label && label->string().find("/30") != std::string::npos)
                out.push_back(label->string());
        return out;
    }

    // A lock is recognised as a sprite at z order 2 that is not a label, so another plain sprite
    // placed directly on the layer at that z order would be counted as well.
    static int locks(levelLayer* layer)
    {
        return static_cast<int>(std::count_if(layer->children().begin(), layer->children().end(), [](engine::Node* n) {
            return dynamic_cast<engine::Sprite*>(n) && !dynamic_cast<engine::Label*>(n) && n->zOrder() == 2;
        }));
    }

    // Rewrites the score of each level, so scores set earlier do not survive: unlockUpTo(23) opens
    // 1 to 23 and shuts 24 onwards. Call it before open(), because the screen picks its starting
    // page from these scores.
    static void unlockUpTo(int last)
    {
        for (int n = 1; n <= levels::kLevelCount; ++n)
            state().setScore(n, n <= last ? GameState::kUnlocked : 0);
    }
};

TEST_F(LevelSelectionTest, FreshSaveOpensOnlyLevelOneOnTheFirstChapter)
{
    levelLayer* layer = open();
    EXPECT_TRUE(board(layer, 1)->isEnabled());
    for (int n = 2; n <= levels::kLevelCount; ++n) {
        ZoomButton* b = board(layer, n);
        ASSERT_NE(b, nullptr) << n;
        EXPECT_FALSE(b->isEnabled()) << n;
        EXPECT_FALSE(b->mainLabel->isVisible()) << n;
    }
    // One lock for each level but the first: 60 levels leave 59.
    EXPECT_EQ(locks(layer), 59);
    EXPECT_EQ(layer->visiblePage(), 0);
    EXPECT_FLOAT_EQ(layer->position().x, 0.0f);
    // Ten levels of up to three stars make the 30, and six entries mean one total for each
    // chapter.
    EXPECT_EQ(chapterTotals(layer), std::vector<std::string>(6, " 0/30"));
    EXPECT_TRUE(game().steerChoicePending);
}

// A locked board still says which level it is, and each chapter page carries its name, in
// the device's language.
TEST_F(LevelSelectionTest, LockedBoardsShowTheirNumberAndChaptersTheirNames)
{
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        // Set before open(), so that the labels of the new screen are made in this language.
        setLanguage(language);
        levelLayer* layer = open();
        std::vector<const engine::Label*> labels;
        for (engine::Node* child : layer->children())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                labels.push_back(label);
        // Compares the whole text, so a search for "2" cannot stop at "12" or at a chapter total.
        auto labelOf = [&](const std::string& text) -> const engine::Label* {
            for (const engine::Label* l : labels)
                if (l->string() == text)
                    return l;
            return nullptr;
        };
        for (int n = 2; n <= levels::kLevelCount; ++n) {
            const engine::Label* number = labelOf(std::to_string(n));
            ASSERT_NE(number, nullptr) << n;
            const ZoomButton* b = board(layer, n);
            // The board's menu and the number label are both direct children of the layer, so
            // these two positions share one coordinate space. The board's own position is relative
            // to its menu.
            const engine::Vec2 centre = b->parent()->position();
            EXPECT_NEAR(number->position().x, centre.x, 0.5f) << n;
            EXPECT_GT(number->position().y, centre.y) << n << ": above the lock";
            // Together with the check before it, this keeps the number in the upper half of the
            // board.
            EXPECT_LT(number->position().y, centre.y + 0.5f * b->contentSize().height) << n;
        }
        const bool chinese = language[0] == 'z';
        const char* const first = chinese ? "第一章 初雪" : "Chapter 1: First Snow";
        const char* const last = chinese ? "第六章 峰顶风暴" : "Chapter 6: Summit Storm";
        ASSERT_NE(labelOf(first), nullptr);
        ASSERT_NE(labelOf(last), nullptr);
        // Names are centred on their own page: page 0 runs from 0 to kW, page 5 from 5 kW to 6 kW,
        // which puts its middle at 5.5 kW.
        EXPECT_FLOAT_EQ(labelOf(first)->position().x, 0.5f * kW);
        EXPECT_FLOAT_EQ(labelOf(last)->position().x, 5.5f * kW);
        EXPECT_GT(labelOf(first)->position().y,
                  board(layer, 1)->parent()->position().y + 0.5f * board(layer, 1)->contentSize().height);
    }
}

TEST_F(LevelSelectionTest, OpensOnTheChapterOfTheLatestOpenLevel)
{
    struct Case {
        int unlocked;
        int page;
    };
    // The page is (level - 1) / 10 in whole numbers: 23 gives 2 and 60 gives 5. Levels 10 and 11
    // stand on either side of a chapter boundary.
    for (const Case c : {Case{23, 2}, Case{60, 5}, Case{10, 0}, Case{11, 1}}) {
        SCOPED_TRACE(c.unlocked);
        unlockUpTo(c.unlocked);
        levelLayer* layer = open();
        EXPECT_EQ(layer->visiblePage(), c.page);
        EXPECT_FLOAT_EQ(layer->position().x, -kW * static_cast<float>(c.page));
    }
}

TEST_F(LevelSelectionTest, BoardsAndChapterTotalsCountStars)
{
    state().setScore(1, 400);
    state().setScore(2, 700);
    // An open level without a result adds no stars, so the total below is two for level 1 plus
    // three for level 2.
    state().setScore(3, GameState::kUnlocked);
    levelLayer* layer = open();
    ZoomButton* b = board(layer, 1);
    ASSERT_NE(b->stars[0], nullptr);
    // Star colours are told apart by texture: the first two share one and the third differs.
    EXPECT_EQ(b->stars[0]->texture(), b->stars[1]->texture()) << "two yellow";
    EXPECT_NE(b->stars[1]->texture(), b->stars[2]->texture()) << "one grey";
    EXPECT_EQ(chapterTotals(layer)[0], " 5/30");
    EXPECT_TRUE(board(layer, 3)->isEnabled()) << "unplayed but open";
}

TEST_F(LevelSelectionTest, DragSnapsToTheNearestChapter)
{
    struct Case {
        float from, by; // start x and drag distance, in screen widths
        int startPage, page;
    };
    // A page turns when the drag passes half a screen: -0.6 turns it, while -0.4 and exactly -0.5
    // fall back. Dragging right on page 0 or left on page 5 has nowhere to go and returns to the
    // same page.
    for (const Case c : {Case{0.8f, -0.6f, 0, 1}, Case{0.8f, -0.4f, 0, 0}, Case{0.2f, 0.6f, 0, 0},
                         Case{0.2f, -0.6f, 5, 5}, Case{0.75f, -0.5f, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.by << " from page " << c.startPage);
        // Opens the first level of the starting chapter, so page 5 needs level 51 and the screen
        // opens there.
        unlockUpTo(c.startPage * 10 + 1);
        levelLayer* layer = open();
        ASSERT_EQ(layer->visiblePage(), c.startPage);
        // Drag across the empty band between the board rows and the chapter total.
        drag({c.from * kW, 0.58f * kH}, {(c.from + c.by) * kW, 0.58f * kH});
        // The target page is already known at the release; the strip itself needs the half second
        // that follows to slide there.
        EXPECT_EQ(layer->visiblePage(), c.page);
        seconds(0.5f);
        EXPECT_NEAR(layer->position().x, -kW * static_cast<float>(c.page), 0.01f);
    }
}

TEST_F(LevelSelectionTest, ACancelledFingerIsLetGo)
{
    levelLayer* layer = open();
    for (bool onDots : {true, false}) {
        SCOPED_TRACE(onDots);
        // The two starting points take different paths through the layer: one just under a page
        // dot, the other in the empty part of the strip.
        const engine::Vec2 at =
            onDots ? centreOf(layer->pageButtons[0]) - engine::Vec2(0.0f, 12.0f) : engine::Vec2(0.5f * kW, 0.58f * kH);
        touchDown(at, 7);
        frames(1);
        touchCancel(at, 7);
        frames(1);
        EXPECT_FALSE(layer->dragOnDots);
    }
    // At 0.6 of a screen this drag is long enough to turn the page, provided the layer is no
    // longer following the cancelled finger.
    drag({0.8f * kW, 0.58f * kH}, {0.2f * kW, 0.58f * kH});
    seconds(0.5f);
    EXPECT_EQ(layer->visiblePage(), 1) << "the next finger is followed";
}

TEST_F(LevelSelectionTest, SlidingAlongTheDotsJumpsOnRelease)
{
    levelLayer* layer = open();
    ASSERT_NE(layer->pageButtons[0], nullptr);
    const engine::Vec2 dot0 = centreOf(layer->pageButtons[0]);
    const engine::Vec2 dot3 = centreOf(layer->pageButtons[3]);
    // Just below the dot, inside the band but off the button.
    const float y = dot0.y - layer->pageButtons[0]->contentSize().height;
    touchDown({dot0.x, y});
    frames(1);
    touchMove({dot3.x, y});
    frames(1);
    // While the finger is down just the mark follows it. Chapter four can be reached although none
    // of its levels is open on a fresh save.
    EXPECT_TRUE(layer->pageMarks[3]->isVisible());
    EXPECT_FALSE(layer->pageMarks[0]->isVisible());
    EXPECT_FLOAT_EQ(layer->position().x, 0.0f) << "the strip waits for the release";
    touchUp({dot3.x, y});
    frames(1);
    EXPECT_FLOAT_EQ(layer->position().x, -3.0f * kW) << "at once, no animation";
    EXPECT_EQ(layer->visiblePage(), 3);

    press(layer->pageButtons[1]);
    EXPECT_FLOAT_EQ(layer->position().x, -kW);
    EXPECT_EQ(layer->visiblePage(), 1);
}

TEST_F(LevelSelectionTest, LockedBoardsDoNothingAndOpenOnesGoToTheSteeringChoice)
{
    levelLayer* layer = open();
    press(board(layer, 2));
    settle();
    // The same pointer shows that no new screen was built, not merely that some level screen is
    // showing.
    EXPECT_EQ(find<levelLayer>(), layer);
    EXPECT_FALSE(audio->played("click.mp3"));

    press(board(layer, 1));
    EXPECT_TRUE(audio->played("click.mp3"));
    // The level is recorded by the press itself, before the scene change has run.
    EXPECT_EQ(game().currentLevel, 1);
    settle();
    EXPECT_NE(find<ChooseSteerLayer>(), nullptr);
}

TEST_F(LevelSelectionTest, WithoutAPendingChoiceABoardOpensTheDrivingScene)
{
    levelLayer* layer = open();
    // Cleared after the screen is built, so the board has to consult the flag at the moment it is
    // pressed.
    game().steerChoicePending = false;
    press(board(layer, 1));
    settle();
    EXPECT_NE(find<mainSceneLayer>(), nullptr);
}

TEST_F(LevelSelectionTest, ASteeringTheHostKeepsSkipsTheChoice)
{
    // The pending flag is left as a fresh save has it, so it is the fixed steering that must win
    // over it.
    game().steerChoiceFixed = true;
    game().touchSteering = true;
    press(board(open(), 1));
    settle();
    EXPECT_NE(find<mainSceneLayer>(), nullptr);
    EXPECT_TRUE(game().touchSteering);
}

TEST_F(LevelSelectionTest, ClearScoresKeepsCoinsAndProducts)
{
    unlockUpTo(25);
    state().incCoins(400, true);
    // Marks the product as owned without charging for it, which is why the coins expected below
    // are the initial 100 plus 400.
    state().buyProduct(3);
    levelLayer* layer = open();
    ZoomButton* clear = nullptr;
    // The clear button has no member to reach it by, so it is picked by place: the first item of a
    // menu in the fixed layer, in the bottom left quarter of both width and height.
    for (engine::Node* n : layer->fixedLayer->children())
        if (auto* m = dynamic_cast<engine::Menu*>(n))
            if (auto* b = dynamic_cast<ZoomButton*>(m->children()[0]);
                b && centreOf(b).x < kW / 4 && centreOf(b).y < kH / 4)
                clear = b;
    press(clear);
    settle();
    // Clearing replaces the screen, so the layer has to be fetched again. It opens on page 0
    // because level 25, which put the old one on page 2, is shut.
    levelLayer* rebuilt = find<levelLayer>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, layer);
    EXPECT_EQ(rebuilt->visiblePage(), 0);
    EXPECT_EQ(state().getScore(1), GameState::kUnlocked);
    for (int n = 2; n <= levels::kLevelCount; ++n)
        EXPECT_EQ(state().getScore(n), 0) << n;
    EXPECT_EQ(state().getCoins(), 500);
    EXPECT_TRUE(state().havingProduct(3));

    // A second state read from the same path sees what was saved rather than what is in memory.
    GameState reread(GameState::sharedGameState()->path());
    reread.readData();
    EXPECT_EQ(reread.getScore(2), 0) << "written to the file";
}

TEST_F(LevelSelectionTest, BackKeyWaitsThenReturnsToTheMainMenu)
{
    levelLayer* layer = open();
    // Changing chapter meanwhile must not cancel the back key's timer.
    press(layer->pageButtons[1]);
    drag({0.8f * kW, 0.58f * kH}, {0.2f * kW, 0.58f * kH});
    backKey();
    settle();
    EXPECT_EQ(find<levelLayer>(), layer);
    seconds(0.7f);
    backKey();
    settle();
    EXPECT_NE(find<mainMenuLayer>(), nullptr);
    EXPECT_TRUE(log.contains("levelLayer dealloc."));
}

// Built over a profile of its own, the screen shows that profile's progress and leaves the
// game's own alone.
TEST_F(LevelSelectionTest, ShowsTheProfileItIsGiven)
{
    TempDir other;
    GameState profile(other.file(GameState::kFileName));
    // Fills the first chapter with high scores and shuts the rest; the next chapter's first level
    // is then opened, so the screen should start on page 1.
    for (int n = 1; n <= levels::kLevelCount; ++n)
        profile.setScore(n, n <= levelLayer::kLevelsPerChapter ? 100000 : 0);
    profile.setScore(levelLayer::kLevelsPerChapter + 1, GameState::kUnlocked);
    // This is a copy, so pointing it at another profile leaves the services of the running game as
    // they were.
    ScreenServices services = screen::services();
    services.profile = &profile;

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(levelLayer::node(services));
    show(scene);
    levelLayer* layer = find<levelLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->visiblePage(), 1) << "opens on the chapter of its latest open level";
    EXPECT_TRUE(board(layer, levelLayer::kLevelsPerChapter + 1)->isEnabled());
    EXPECT_FALSE(board(layer, levelLayer::kLevelsPerChapter + 2)->isEnabled());
    // The expected total is worked out with the game's own star rule, so the test does not depend
    // on how many stars this score earns.
    const std::string full = " " + std::to_string(10 * GameManager::GetStarsCount(100000)) + "/30";
    EXPECT_EQ(chapterTotals(layer).front(), full);
    EXPECT_EQ(state().getScore(1), GameState::kUnlocked) << "the game's own profile is untouched";
    EXPECT_EQ(state().getScore(2), 0);
}

} // namespace
