// The driving keys shown over the first run of a level: a few seconds of driving, waiting
// while paused, once a level, never after a finished run, and only where the host asks.
#include "OverlayStage.h"

#include "driving/Autoplay.h"
#include "overlays/KeyHint.h"
#include "replay/RunRecords.h"

namespace {

class KeyHintTest : public OverlayStage {
protected:
    void SetUp() override
    {
        OverlayStage::SetUp();
        // Finished runs and the levels already hinted are remembered beyond a single test; left
        // over, either would keep the hint of a first run away.
        replay::RunRecords::resetShared();
        KeyHint::forgetShown();
        KeyHint::setWanted(true);
    }
    void TearDown() override
    {
        // Switched off again, so runs driven by other tests are not covered by a hint.
        KeyHint::setWanted(false);
        KeyHint::forgetShown();
        OverlayStage::TearDown();
    }
    static KeyHint* hint() { return find<KeyHint>(); }
};

TEST_F(KeyHintTest, ShowsForItsSecondsOfDrivingAndWaitsWhilePaused)
{
    drive(3);
    ASSERT_NE(hint(), nullptr);
    EXPECT_GT(hint()->contentSize().width, 0.0f);
    const float right = hint()->position().x + hint()->contentSize().width;
    EXPECT_LE(right, kW) << "within the screen";

    seconds(2.0f);
    hud()->actionPause();
    // Paused for as long as the hint's whole life: had its clock kept running, it would be gone by
    // now.
    seconds(KeyHint::kSeconds);
    ASSERT_NE(hint(), nullptr) << "the hint went while the run was paused";
    EXPECT_FALSE(hint()->isVisible()) << "out of the pause overlay's way";
    EXPECT_EQ(hint()->opacity(), 255);
    hud()->removePause();
    frames(1);
    EXPECT_TRUE(hint()->isVisible());

    // Two seconds were driven before the pause, so this ends half a fade before kSeconds of
    // driving, where the opacity lies strictly between 0 and 255.
    seconds(KeyHint::kSeconds - 2.0f - KeyHint::kFadeSeconds / 2);
    ASSERT_NE(hint(), nullptr);
    EXPECT_GT(hint()->opacity(), 0);
    EXPECT_LT(hint()->opacity(), 255) << "fading at its end";
    // A whole fade more passes the end by half a fade.
    seconds(KeyHint::kFadeSeconds);
    EXPECT_EQ(hint(), nullptr);
}

TEST_F(KeyHintTest, GoesWhenTheBuiltInDriverTakesTheWheel)
{
    mainSceneLayer* layer = drive(3);
    ASSERT_NE(hint(), nullptr);
    ASSERT_NE(Autoplay::attach(layer), nullptr);
    // Checked without a frame in between: attaching the driver removes the hint at once.
    EXPECT_EQ(hint(), nullptr);
}

TEST_F(KeyHintTest, OnceALevelNotAfterAFinishedRunNotOverAResultOnlyWhereWanted)
{
    drive(3);
    EXPECT_NE(hint(), nullptr);
    drive(3);
    EXPECT_EQ(hint(), nullptr) << "the level's second run";
    drive(4);
    EXPECT_NE(hint(), nullptr) << "another level's first";

    // Level 5 has not been driven in this test, so the stored record alone must suppress its hint;
    // a wreck counts as finished too.
    replay::Replay finished;
    finished.level = 5;
    finished.outcome = replay::Outcome::Wreck;
    finished.runs = {{300, 0}};
    replay::RunRecords::shared().store(finished);
    drive(5);
    EXPECT_EQ(hint(), nullptr) << "a level driven to its end before";

    drive(7);
    ASSERT_NE(hint(), nullptr);
    hud()->showPassLayer(fixture::runEnding(7, simulation::Outcome::Wrecked));
    frames(1);
    EXPECT_EQ(hint(), nullptr) << "a run that ended early takes its hint along";

    KeyHint::setWanted(false);
    // Level 6 is new to this test and has no record, which leaves the switch as the only reason
    // for the hint to stay away.
    drive(6);
    EXPECT_EQ(hint(), nullptr) << "a host without a keyboard";
}

} // namespace
