/*
 * Walks through the game's screens by touch and back key, waiting out the fades, and checks which
 * screen comes up and what progress is kept. One test goes from the splash through a level driven
 * by the built-in driver, one saves and rereads the state, and one tries the back key twice on a
 * list of screens. They find their way by looking up nodes by type, so a wait that is too short
 * shows up as a missing screen.
 */
#include "ScreenStage.h"

#include "app/FirstScene.h"
#include "driving/Autoplay.h"
#include "driving/mainSceneLayer.h"
#include "menus/ChooseSteerLayer.h"
#include "menus/PurchaseLayer.h"
#include "menus/ZoomButton.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/PauseLayer.h"
#include "overlays/mainSceneHud.h"

#include "engine/ui/Menu.h"

namespace {

class JourneyTest : public ScreenStage {
protected:
    // A board is the first child of a menu directly under the level layer, and its tag is the
    // level number. The level layer must be on screen and its menus must have children; an unknown
    // level gives null.
    static ZoomButton* levelBoard(int level)
    {
        levelLayer* layer = find<levelLayer>();
        for (engine::Node* child : layer->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                if (auto* b = dynamic_cast<ZoomButton*>(menu->children()[0]); b && b->tag() == level)
                    return b;
        return nullptr;
    }

    // Lets the built-in driver play the level on screen until its result overlay is up.
    static PassLevelLayer* autoplay()
    {
        mainSceneLayer* layer = find<mainSceneLayer>();
        EXPECT_NE(Autoplay::attach(layer), nullptr);
        // Gives the driver at most 7200 frames, 120 seconds; if no overlay has come by then the
        // result is null, which the caller has to check.
        for (int frame = 0; frame < 120 * 60 && !find<PassLevelLayer>(); ++frame)
            frames(1);
        return find<PassLevelLayer>();
    }
};

TEST_F(JourneyTest, FromTheSplashThroughALevelToTheNextOne)
{
    show(createFirstScene());
    // 213 frames, three more than 3.5 s takes.
    seconds(3.55f);
    mainMenuLayer* menu = find<mainMenuLayer>();
    ASSERT_NE(menu, nullptr) << "the main menu is up 3.5 s after the start";

    press(menu->playItem);
    settle();
    ASSERT_NE(find<levelLayer>(), nullptr);

    press(levelBoard(1));
    settle();
    auto* steer = find<ChooseSteerLayer>();
    ASSERT_NE(steer, nullptr);
    // The menu's second child is the touch choice, as the touchSteering check below confirms.
    press(find<engine::Menu>(steer)->children()[1]);
    settle();
    ASSERT_NE(find<mainSceneLayer>(), nullptr);
    EXPECT_TRUE(game().touchSteering);
    EXPECT_NE(find<mainSceneHud>()->accelButton, nullptr) << "touch controls are on screen";

    PassLevelLayer* result = autoplay();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->result().passed()) << "the built-in driver passes level 1";
    EXPECT_LT(find<mainSceneLayer>()->timeLeft(), 85) << "the run took game time";
    EXPECT_GT(state().getScore(1), 0);
    EXPECT_EQ(state().getScore(2), GameState::kUnlocked);

    seconds(1.1f);
    press(find<engine::Menu>(result)->children()[0]);
    settle();
    EXPECT_EQ(game().currentLevel, 2);
    EXPECT_NE(find<mainSceneLayer>(), nullptr);
    EXPECT_EQ(find<ChooseSteerLayer>(), nullptr) << "the next level keeps the chosen steering";
    EXPECT_TRUE(find<mainSceneHud>()->accelButton != nullptr);
}

TEST_F(JourneyTest, ProgressSurvivesARestart)
{
    state().setScore(1, 420);
    state().setScore(2, GameState::kUnlocked);
    state().incCoins(150, true);
    state().buyProduct(2);
    state().truckIndex = 1;
    // truckIndex is assigned as a plain field, so the save has to come after it for the reread to
    // find 1.
    state().save();

    // A new process reads the same directory.
    GameState::setDataDirectory(dataDir());
    EXPECT_EQ(state().getScore(1), 420);
    EXPECT_EQ(state().getCoins(), 250);
    EXPECT_EQ(state().truckIndex, 1);
    show(levelLayer::scene());
    // Level 2 was unlocked but never passed, and that is enough to open its board; level 3 was
    // given nothing and stays shut.
    EXPECT_TRUE(levelBoard(2)->isEnabled());
    EXPECT_FALSE(levelBoard(3)->isEnabled());
}

// Every screen ignores the back key for its first 1.2 s and then takes its own way back.
TEST_F(JourneyTest, BackKeyRulesOnEveryScreen)
{
    struct Case {
        const char* name;
        engine::Scene* (*open)();
        // Must be false after the early key and true after the late one, so it looks for something
        // the screen does not show when it opens.
        bool (*wentBack)();
    };
    const Case cases[] = {
        {"main menu", &mainMenuLayer::scene, [] { return find<mainMenuLayer>()->exitYes != nullptr; }},
        {"level selection", &levelLayer::scene, [] { return find<mainMenuLayer>() != nullptr; }},
        {"steering choice", &ChooseSteerLayer::scene, [] { return find<levelLayer>() != nullptr; }},
        {"shop", &PurchaseLayer::scene, [] { return find<mainMenuLayer>() != nullptr; }},
        {"driving", &mainSceneLayer::scene2, [] { return find<PauseLayer>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().currentLevel = 1;
        show(c.open());
        engine::Node* before = find<engine::Layer>();
        // With the frame run by show, the first key comes after 61 frames, about 1.02 s and still
        // too early. Its own frame and the 36 of settle bring the second key to 98 frames, about
        // 1.63 s.
        seconds(1.0f);
        backKey();
        // Waiting here also catches an early key that was merely delayed instead of ignored.
        settle();
        EXPECT_FALSE(c.wentBack());
        EXPECT_EQ(find<engine::Layer>(), before);
        backKey();
        settle();
        EXPECT_TRUE(c.wentBack());
        // The flag lives in the shared game manager and not in the scene, so it would outlast a
        // case that pauses.
        game().paused = false;
    }
}

} // namespace
