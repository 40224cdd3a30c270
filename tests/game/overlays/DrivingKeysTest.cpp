// The desktop keys of a run: R restarts, P pauses, Enter takes the result's first button,
// PgUp / PgDn go to the previous / next unlocked level, V shows the whole level, F1 the help.
#include "OverlayStage.h"

#include "overlays/HelpOverlay.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/PauseLayer.h"
#include "pictures/Truck.h"
#include "state/GameState.h"
#include "state/Language.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/platform/InputState.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Director.h"
#include "engine/ui/FocusRing.h"

namespace {

class DrivingKeysTest : public OverlayStage {
protected:
    // Down for a frame, then up for a frame, as a quick tap of the key.
    void tapKey(engine::Key key)
    {
        // The key goes both into the held state and through the press dispatch, because the game
        // uses both: the V test below works from the held state alone.
        platform().input().setKey(key, true);
        engine::Director::shared().touchDispatcher().dispatchKeyPress({engine::InputCode::key(key)});
        frames(1);
        platform().input().setKey(key, false);
        frames(1);
    }
};

TEST_F(DrivingKeysTest, RestartsAtOnceAndPauses)
{
    const mainSceneLayer* first = drive(6);
    seconds(1.0f);
    tapKey(engine::Key::R);
    settle();
    const mainSceneLayer* second = find<mainSceneLayer>();
    ASSERT_NE(second, nullptr);
    // Both runs are of level 6, so only the layer's address tells a restart from a run that simply
    // went on.
    EXPECT_NE(second, first) << "a new run of the level";
    EXPECT_EQ(game().currentLevel, 6);

    seconds(0.5f);
    tapKey(engine::Key::P);
    EXPECT_NE(find<PauseLayer>(), nullptr);
    EXPECT_TRUE(game().paused);
    // R is pressed while the pause overlay is up; the layer must still be the second one after the
    // scene has had time to change.
    tapKey(engine::Key::R);
    settle();
    EXPECT_EQ(find<mainSceneLayer>(), second) << "a paused run takes no driving keys";
    tapKey(engine::Key::P);
    EXPECT_EQ(find<PauseLayer>(), nullptr) << "P again resumes";
    EXPECT_FALSE(game().paused);
}

TEST_F(DrivingKeysTest, TheArrowsAndEnterDriveAndNeverFocusTheHud)
{
    // Puts the ring up before the run starts, if there is one, so the check below shows that
    // entering the run takes it down.
    if (engine::FocusRing* ring = engine::FocusRing::current())
        ring->setShown(true);
    const mainSceneLayer* run = drive(6);
    seconds(0.5f);
    ASSERT_NE(engine::FocusRing::current(), nullptr);
    EXPECT_FALSE(engine::FocusRing::current()->isShown()) << "the ring of the menus stayed up over the run";
    // Keys that would move the focus or press a focused button in a menu; the ring is checked
    // after each one, as a later key could hide it again.
    for (engine::Key key :
         {engine::Key::Right, engine::Key::Up, engine::Key::Tab, engine::Key::Enter, engine::Key::Left}) {
        tapKey(key);
        const engine::FocusRing* ring = engine::FocusRing::current();
        ASSERT_NE(ring, nullptr);
        EXPECT_FALSE(ring->isShown()) << "a key of the run showed the focus ring";
    }
    settle();
    // A HUD button taken by Enter would have left a pause overlay or another layer behind.
    EXPECT_EQ(find<mainSceneLayer>(), run) << "no HUD button was pressed";
    EXPECT_EQ(find<PauseLayer>(), nullptr);
}

TEST_F(DrivingKeysTest, EnterOnTheResultTakesItsFirstButtonOnceItTakesKeys)
{
    endRunQuietly(drive(12));
    hud()->showPassLayer(fixture::runEnding(12, simulation::Outcome::Passed, 420));
    // Enter is tried twice: 1.0 s after the result appears it does nothing, and after 1.5 s more
    // it presses the first button, which goes from level 12 to 13.
    seconds(1.0f);
    tapKey(engine::Key::Enter);
    EXPECT_NE(find<PassLevelLayer>(), nullptr) << "too early: the overlay does not take keys yet";
    seconds(1.5f);
    tapKey(engine::Key::Enter);
    settle();
    EXPECT_EQ(find<PassLevelLayer>(), nullptr);
    EXPECT_EQ(game().currentLevel, 13) << "next level after a pass";
}

TEST_F(DrivingKeysTest, PageKeysSkipToTheNeighbouringUnlockedLevels)
{
    // Only 3, 7 and 8 are unlocked by hand here. Starting at 7, the cases run in a chain, each
    // from the level the last one reached: 7 to 3, back to 7, on to 8, and then 8 again.
    GameState* state = GameState::sharedGameState();
    for (int n : {3, 7, 8})
        state->setScore(n, GameState::kUnlocked);
    drive(7);
    struct Case {
        engine::Key key;
        int expected;
    };
    // 4 to 6 are locked: PgUp jumps over them; at 8, the last unlocked, PgDn stays.
    for (const Case c : {Case{engine::Key::PageUp, 3}, Case{engine::Key::PageDown, 7}, Case{engine::Key::PageDown, 8},
                         Case{engine::Key::PageDown, 8}}) {
        // Level and layer are noted before the key, as a skip replaces both.
        const int from = game().currentLevel;
        const mainSceneLayer* before = find<mainSceneLayer>();
        seconds(0.5f);
        tapKey(c.key);
        settle();
        EXPECT_EQ(game().currentLevel, c.expected);
        // Compares two truths: the layer is the same exactly when the level is. In the last case,
        // from 8 to 8, both sides are true; in the others both are false.
        EXPECT_EQ(find<mainSceneLayer>() == before, c.expected == from) << "a new run, unless there is nowhere to go";
    }
}

TEST_F(DrivingKeysTest, HoldingVShowsTheWholeLevelWithTheRunStopped)
{
    mainSceneLayer* layer = drive(60);
    seconds(1.0f);
    // Scale and step count are kept from the normal view, to show later that the view comes back
    // and that no step was simulated meanwhile.
    const float followScale = layer->scale();
    const int steps = layer->simulation().steps();
    platform().input().setKey(engine::Key::V, true);
    frames(30);
    // The level's own width times the layer's scale is its width on the screen. It must lie
    // between 0.8 and 1 times the window's width: nothing cut off, but not needlessly small
    // either.
    const float width = layer->levelWidth() * layer->scale();
    EXPECT_LE(width, engine::Director::shared().winSize().width) << "the whole level fits the screen";
    EXPECT_GT(width, 0.8f * engine::Director::shared().winSize().width);
    EXPECT_EQ(layer->simulation().steps(), steps) << "the run waits while the player looks";
    // The truck, a speck this far out, is marked where it stands on the screen.
    ASSERT_TRUE(hud()->truckMarked());
    // Turns the truck's place in the level into a place on the screen: with the layer at x 10, a
    // scale of 0.25 and the truck at x 400, that is 10 + 400 * 0.25 = 110.
    const engine::Vec2 truckOnScreen = layer->position() + layer->truck->position() * layer->scale();
    EXPECT_NEAR(hud()->truckMarkAt().x, truckOnScreen.x, 0.01f);
    EXPECT_NEAR(hud()->truckMarkAt().y, truckOnScreen.y, 0.01f);
    ASSERT_NE(hud()->truckMarker, nullptr);
    EXPECT_TRUE(hud()->truckMarker->isVisible());
    EXPECT_GT(hud()->truckMarker->position().y, truckOnScreen.y) << "its picture stands above it";
    platform().input().setKey(engine::Key::V, false);
    frames(2);
    // Compared exactly: the zoom must be fully back two frames after V is let go.
    EXPECT_EQ(layer->scale(), followScale);
    EXPECT_GT(layer->simulation().steps(), steps);
    EXPECT_FALSE(hud()->truckMarked());
    EXPECT_FALSE(hud()->truckMarker->isVisible());
}

TEST_F(DrivingKeysTest, F1PausesTheRunUnderTheHelpAndClosesIt)
{
    drive(3);
    seconds(1.0f);
    tapKey(engine::Key::F1);
    EXPECT_NE(HelpOverlay::shown(), nullptr);
    EXPECT_TRUE(game().paused);
    // The second F1 closes only the help; the pause that came with it has to be ended separately.
    tapKey(engine::Key::F1);
    EXPECT_EQ(HelpOverlay::shown(), nullptr);
    EXPECT_NE(find<PauseLayer>(), nullptr) << "the run stays paused";
    tapKey(engine::Key::F1);
    // With the help lying over the pause overlay, the back key must reach the help alone; if both
    // took it, the pause overlay would be gone too.
    engine::Director::shared().touchDispatcher().dispatchBackKey();
    EXPECT_EQ(HelpOverlay::shown(), nullptr) << "the back key closes it first";
    EXPECT_NE(find<PauseLayer>(), nullptr);
}

TEST_F(DrivingKeysTest, TheHelpSpeaksTheLanguageItIsGiven)
{
    setLanguage("en");
    // A second platform reports Chinese while the game's own is set to English, so Chinese text
    // can only come from the language passed in.
    engine::HeadlessPlatform other(static_cast<int>(kW), static_cast<int>(kH));
    other.setDeviceLanguage("zh");
    const Language language(other);
    ScreenServices services = screen::services();
    services.language = &language;
    HelpOverlay* chinese = HelpOverlay::node(services);
    ASSERT_NE(chinese, nullptr);
    EXPECT_TRUE(says(chinese, "按键与手柄"));
    EXPECT_TRUE(says(chinese, "暂停"));
    // Built without services, the help falls back to the screen's own language, English here.
    HelpOverlay* english = HelpOverlay::node();
    ASSERT_NE(english, nullptr);
    EXPECT_TRUE(says(english, "Keys and pad buttons"));
}

} // namespace
