/*
 * Puts the running desktop game through window events and checks what the player then sees: a run
 * refitted to new window shapes, a menu rebuilt, the pointer hidden and shown, a run paused when
 * focus goes. Each test starts on the main menu that WindowStage brings up, resizes the window or
 * queues an SDL event, and steps frames so that the change reaches the game before anything is
 * checked. Positions are in design units, not window pixels; the design width lies between 480 and
 * 720 here.
 */
#include "support/WindowStage.h"

#include "driving/mainSceneLayer.h"
#include "menus/ZoomButton.h"
#include "overlays/KeyHint.h"
#include "overlays/PauseLayer.h"
#include "overlays/mainSceneHud.h"

namespace {

class WindowBehaviourTest : public WindowStage {
protected:
    // 1136 x 640 is twice 568 x 320, so the tests start between the narrowest and the widest
    // screen.
    int width() const override { return 1136; }
    int height() const override { return 640; }

    static float designWidth() { return sharedView().designResolutionSize().width; }
    static float screenX(const engine::Node* node)
    {
        // Maps the middle of the content box, so the result is the node's centre in design units.
        const engine::Size s = node->contentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2}).x;
    }
    // Left to right, each board of the top row ends before the next begins.
    static void expectTopRowApart(const mainSceneHud& hud)
    {
        const engine::Node* row[] = {hud.levelBoard, hud.scoreBoard, hud.lifeBoard, hud.clockBoard, hud.pauseButton};
        for (std::size_t i = 0; i + 1 < std::size(row); ++i) {
            const float rightEnd = row[i]->convertToWorldSpace({row[i]->contentSize().width, 0.0f}).x;
            const float leftEnd = row[i + 1]->convertToWorldSpace({0.0f, 0.0f}).x;
            EXPECT_LT(rightEnd, leftEnd) << "board " << i << " overlaps the next at width " << designWidth();
        }
    }
};

TEST_F(WindowBehaviourTest, ADrivingRunFillsTheResizedWindowAndKeepsGoing)
{
    // Set before scene2() is called, which takes no level of its own.
    GameManager::sharedGameManager()->currentLevel = 1;
    engine::Director::shared().replaceScene(mainSceneLayer::scene2());
    run(1.5f);
    mainSceneLayer* level = find<mainSceneLayer>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(designWidth(), 568.0f);
    photograph("resize-before-1136x640-driving");
    // 284 is half of 568: the board's distance from the middle is what must survive the resize.
    const float lifeFromMiddle = screenX(level->hud->lifeBoard) - 284.0f;

    // 400 / 320 gives a scale of 1.25, and 900 / 1.25 = 720, exactly the widest screen.
    resizeWindow(900, 400);
    EXPECT_EQ(find<mainSceneLayer>(), level) << "the run goes on";
    EXPECT_EQ(designWidth(), 720.0f);
    EXPECT_EQ(sharedView().viewport().size.width, 900.0f) << "no bars: the screen fills the window";
    EXPECT_NEAR(screenX(level->hud->pauseButton), 0.99f * 720.0f - level->hud->pauseButton->contentSize().width * 0.5f,
                0.01f)
        << "where a run started at this width has it";
    EXPECT_NEAR(screenX(level->hud->lifeBoard) - 360.0f, lifeFromMiddle, 0.01f);
    photograph("resize-900x400-driving");

    // Past the widest screen the picture keeps 720 x 320 and bars take the rest.
    resizeWindow(1200, 400);
    // At scale 1.25 the window would hold 960 units; 720 of them take 900 pixels, which leaves 300
    // for the bars.
    EXPECT_EQ(designWidth(), 720.0f);
    EXPECT_LT(sharedView().viewport().size.width, 1200.0f);
    EXPECT_FALSE(level->levelOver());

    // The narrowest screen: the boards close up as a run started there has them.
    resizeWindow(800, 640);
    // At scale 2 an 800 pixel window would hold only 400 units, so the width stops at 480 instead.
    EXPECT_EQ(designWidth(), 480.0f);
    expectTopRowApart(*level->hud);
    EXPECT_NEAR(screenX(level->hud->scoreBoard), 0.3f * 480.0f, 0.01f);
    const engine::Node* hint = level->hud->getChildByTag(KeyHint::kTag);
    ASSERT_NE(hint, nullptr) << "a first run of the level shows the keys";
    EXPECT_LE(hint->convertToWorldSpace({hint->contentSize().width, 0.0f}).x, 480.0f) << "the key hint fits";
    photograph("resize-800x640-driving");
}

TEST_F(WindowBehaviourTest, AMenuIsBuiltAgainAtTheNewWidthAndTheSizeIsRemembered)
{
    mainMenuLayer* before = find<mainMenuLayer>();
    resizeWindow(900, 400);
    mainMenuLayer* after = find<mainMenuLayer>();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_FLOAT_EQ(after->board->position().x, 0.45f * 720.0f);
    photograph("resize-900x400-mainmenu");
    // The resize callback tells live_ about the window, so the new size is there without the
    // settings screen being opened.
    EXPECT_EQ(live_.settings().windowWidth, 900);
    EXPECT_EQ(live_.settings().windowHeight, 400);
}

TEST_F(WindowBehaviourTest, ThePointerHidesWhileDrivingAndLostFocusPausesWithTheOverlayUp)
{
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "menus show the pointer";
    GameManager::sharedGameManager()->currentLevel = 1;
    engine::Director::shared().replaceScene(mainSceneLayer::scene2());
    run(1.0f);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 100;
    SDL_PushEvent(&motion);
    // Stays within the time a moved mouse keeps the pointer up; the next run goes half a second
    // past it.
    run(0.5f);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "a moved mouse shows where it is";
    run(static_cast<float>(runManners::kPointerShowSeconds));
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    run(0.2f);
    // Two separate pauses: the run's own flag and the director's. Regaining focus lifts only the
    // director's.
    EXPECT_TRUE(GameManager::sharedGameManager()->paused);
    EXPECT_TRUE(engine::Director::shared().isPaused());
    EXPECT_NE(find<PauseLayer>(), nullptr) << "the overlay is up while the window is away";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    photograph("focus-lost-pause");

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    run(0.5f);
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_TRUE(GameManager::sharedGameManager()->paused) << "the run waits for the player to resume it";
    EXPECT_NE(find<PauseLayer>(), nullptr);
}

} // namespace
