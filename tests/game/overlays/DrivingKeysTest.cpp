// The desktop keys of a run: R restarts, P pauses, Enter takes the result's first button.
#include "OverlayStage.h"

#include "overlays/PassLevelLayer.h"
#include "overlays/PauseLayer.h"

#include "engine/platform/InputState.h"

namespace {

class DrivingKeysTest : public OverlayStage {
protected:
    // Down for a frame, then up for a frame, as a quick tap of the key.
    void tapKey(engine::Key key)
    {
        platform().input().setKey(key, true);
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
    EXPECT_NE(second, first) << "a new run of the level";
    EXPECT_EQ(game().currentLevel, 6);

    seconds(0.5f);
    tapKey(engine::Key::P);
    EXPECT_NE(find<PauseLayer>(), nullptr);
    EXPECT_TRUE(game().paused);
    tapKey(engine::Key::R);
    settle();
    EXPECT_EQ(find<mainSceneLayer>(), second) << "a paused run takes no driving keys";
}

TEST_F(DrivingKeysTest, EnterOnTheResultTakesItsFirstButtonOnceItTakesKeys)
{
    platform().input().setKey(engine::Key::Enter, true);
    endRunQuietly(drive(12));
    hud()->showPassLayer(fixture::runEnding(12, simulation::Outcome::Passed, 420));
    seconds(2.5f);
    EXPECT_NE(find<PassLevelLayer>(), nullptr) << "an Enter held from before does not leave the result";
    platform().input().setKey(engine::Key::Enter, false);
    frames(1);
    tapKey(engine::Key::Enter);
    settle();
    EXPECT_EQ(find<PassLevelLayer>(), nullptr);
    EXPECT_EQ(game().currentLevel, 13) << "next level after a pass";
}

} // namespace
