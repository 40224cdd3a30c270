/*
 * Brings runs to a pass, a wreck and a time-out and checks the score, the save file, the notice to
 * the host and the result overlay. The helpers place a run just short of its end, and the next
 * frame or step lets the simulation notice it. A pass saves and shows its result at once, while a
 * lost run does so about two seconds later, so those tests run on for some 120 frames. The bonus
 * for a pass is two points for each point of damage not taken and three for each second left.
 */
#include "RunStage.h"

#include <cmath>

#include "engine/scene/Label.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/mainSceneHud.h"
#include "replay/RunRecords.h"

namespace {

// The three ways a run ends and what each leaves in the play state and the save file.
class Endings : public RunStage {
protected:
    // Reads the file into a separate state, so the checks see what was written and not what the
    // shared state holds in memory.
    GameState saved() const
    {
        GameState state((dataDir_ / GameState::kFileName).string());
        state.readData();
        return state;
    }

    // The end of a run tells the host with hasGS(1); the result overlay may ask more.
    int hostNotices() const
    {
        int n = 0;
        // Each match adds 1, so other calls, and hasGS with other codes, are left out.
        for (const RecordingHostBridge::Call& c : host_.calls())
            n += c.name == "hasGS" && c.code == 1;
        return n;
    }

    bool resultShown() const
    {
        // The overlay has no flag of its own here; it is recognised by its type among the children
        // of the hud.
        for (const engine::Node* child : layer_->hud->children()) {
            if (dynamic_cast<const PassLevelLayer*>(child))
                return true;
        }
        return false;
    }

    bool hudShows(const std::string& text) const
    {
        for (const engine::Node* child : layer_->hud->children()) {
            const auto* label = dynamic_cast<const engine::Label*>(child);
            // A hidden label with the right text does not count as shown.
            if (label && label->isVisible() && label->string() == text)
                return true;
        }
        return false;
    }
};

TEST_F(Endings, PassAddsTheBonusesStoresTheBestUnlocksAndSaves)
{
    // An open level without a score yet, so the result of this run becomes its best.
    GameState::sharedGameState()->setScore(4, GameState::kUnlocked);
    GameManager::sharedGameManager()->currentLevel = 4;
    start(4);
    takePickups(3);
    knockChassis(30);
    runClockDownTo(40);
    for (int i = 0; i < 30; ++i)
        run().step({.accel = true});
    // The throttle gives the motors a negative speed. It has to be well away from zero for the
    // zero after the pass to mean something.
    ASSERT_LT(layer_->motorSpeed(), -10.0f);
    ASSERT_EQ(layer_->score(), 75);
    ASSERT_EQ(layer_->damage(), 30);
    moveTruckPastTheEnd();
    frames(1);

    EXPECT_TRUE(layer_->levelOver());
    // 75 from three pickups, 140 for the 70 points of damage not taken and 120 for 40 seconds:
    // 335, the value expected in the file.
    EXPECT_EQ(layer_->score(), 75 + 2 * 70 + 3 * 40);
    EXPECT_EQ(layer_->motorSpeed(), 0.0f);
    EXPECT_EQ(played("beep.mp3"), 1);
    EXPECT_EQ(run().outcome(), simulation::Outcome::Passed);
    EXPECT_EQ(hostNotices(), 1);
    EXPECT_FALSE(layer_->isKeypadEnabled());
    EXPECT_TRUE(resultShown());
    const GameState file = saved();
    EXPECT_EQ(file.getScore(4), 335);
    EXPECT_EQ(file.getScore(5), GameState::kUnlocked);
}

TEST_F(Endings, OnlyAHigherScoreReplacesTheBestAndOnlyALockedLevelIsUnlocked)
{
    struct Case {
        int level;
        // What the save holds before the run for this level and the next, where 0 is a locked
        // level.
        std::int32_t best, next;
        std::int32_t score;
        std::int32_t expectBest, expectNext;
    };
    // Scores below come on top of the bonus: no damage and no time left give 200.
    for (const Case& c :
         {Case{7, 500, 0, 100, 500, GameState::kUnlocked}, Case{7, 250, 0, 100, 300, GameState::kUnlocked},
          Case{59, GameState::kUnlocked, 200, 0, 200, 200}, Case{60, 150, 0, 0, 200, 0}}) {
        GameState* state = GameState::sharedGameState();
        // The state is shared, so the scores of the case before must be wiped first.
        state->setStartValues();
        state->setScore(c.level, c.best);
        if (c.level < 60)
            state->setScore(c.level + 1, c.next);
        GameManager::sharedGameManager()->currentLevel = c.level;
        start(c.level);
        // A pickup brings 25 points, so 100 takes four. With the bonus of 200 the run makes 300,
        // which beats a best of 250 but not one of 500.
        takePickups(c.score / 25);
        runClockToItsLastStep();
        flyTruckOverTheEndNextStep();
        frames(1);
        EXPECT_EQ(state->getScore(c.level), c.expectBest) << "level " << c.level;
        // Level 60 is the last, so it has no next level to look up.
        if (c.level < 60) {
            EXPECT_EQ(state->getScore(c.level + 1), c.expectNext) << "level " << c.level;
        }
        EXPECT_EQ(run().outcome(), simulation::Outcome::Passed) << "level " << c.level;
        // The old scene has to be gone before the next case starts its own, and the width is set
        // anew after the reset.
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        setWidth(480.0f);
    }
}

TEST_F(Endings, AWreckFailsWithScoreZeroAndSavesTheCoinsTwoSecondsLater)
{
    start();
    takePickups(5);
    ASSERT_EQ(layer_->score(), 125);
    // Adds the coins without saving and returns the new total. The file must not exist until the
    // result is shown.
    const std::int32_t coins = GameState::sharedGameState()->incCoins(30, false);
    layer_->simulation().truck()->broken = true;
    frames(1);
    EXPECT_TRUE(layer_->truck->Destroyed());
    EXPECT_FALSE(layer_->levelOver());
    frames(1);
    EXPECT_TRUE(layer_->levelOver());
    EXPECT_EQ(run().outcome(), simulation::Outcome::Wrecked);
    // The 125 points are lost, and the level's entry below stays at unlocked.
    EXPECT_EQ(layer_->score(), 0);
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / GameState::kFileName));

    // 115 frames are just short of two seconds and the ten after them go past it, which brackets
    // the moment of the result.
    frames(115);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(hostNotices(), 0);
    frames(10);
    EXPECT_TRUE(resultShown());
    EXPECT_EQ(hostNotices(), 1);
    EXPECT_EQ(saved().getCoins(), coins);
    EXPECT_EQ(saved().getScore(1), GameState::kUnlocked);
    EXPECT_FALSE(layer_->isKeypadEnabled());
}

TEST_F(Endings, AWreckedTruckRollingPastTheEndFails)
{
    start();
    layer_->simulation().truck()->broken = true;
    frames(1);
    // The wreck comes first, so crossing the end afterwards must not turn it into a pass.
    moveTruckPastTheEnd();
    frames(1);
    EXPECT_EQ(run().outcome(), simulation::Outcome::Wrecked);
    EXPECT_EQ(layer_->score(), 0);
}

TEST_F(Endings, TimeOutKeepsTheScoreAndShowsTheNotice)
{
    start();
    takePickups(2);
    runClockToItsLastStep();
    EXPECT_FALSE(layer_->levelOver());
    frames(1);
    EXPECT_TRUE(layer_->levelOver());
    EXPECT_EQ(run().outcome(), simulation::Outcome::TimedOut);
    EXPECT_EQ(run().steps(), 90 * 60) << "the limit exactly, not a step more";
    // Both pickups still count, but a time-out earns no bonus.
    EXPECT_EQ(layer_->score(), 50);
    EXPECT_TRUE(hudShows("Time out!"));
    frames(125);
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / GameState::kFileName));
}

TEST_F(Endings, ARunThatTimesOutLastsTheLimitToTheHundredth)
{
    // Drops the records of earlier tests, so the last one can only be from this run.
    replay::RunRecords::resetShared();
    start();
    // 5400 frames use up the 90 seconds, and 130 more let the result appear.
    frames(90 * 60 + 130);
    ASSERT_EQ(run().outcome(), simulation::Outcome::TimedOut);
    // The result overlay reads the time off the run's record.
    const replay::Replay* last = replay::RunRecords::shared().last(1);
    ASSERT_NE(last, nullptr);
    char time[16];
    replay::formatRunTime(last->steps(), time, sizeof time);
    // 5400 steps at 60 a second; a single extra step would show as 90.02.
    EXPECT_STREQ(time, "90.00");
}

TEST_F(Endings, ReachingTheEndAsTheClockRunsOutPassesWithoutTimeBonus)
{
    start();
    runClockToItsLastStep();
    // Clock and finish line are reached in the same step, and the finish must win.
    flyTruckOverTheEndNextStep();
    frames(1);
    EXPECT_EQ(run().outcome(), simulation::Outcome::Passed);
    EXPECT_EQ(run().steps(), 90 * 60) << "in the step that emptied the clock";
    // Twice 100 for an unharmed truck and nothing for time.
    EXPECT_EQ(layer_->score(), 200);
}

TEST_F(Endings, AfterAPassTheTruckCoastsAtHalvedSpeedAndNoContactCounts)
{
    start();
    moveTruckPastTheEnd();
    frames(1);
    ASSERT_TRUE(layer_->levelOver());
    layer_->truck->body->SetLinearVelocity(b2Vec2(8.0f, 0.0f));
    frames(1);
    // Halving 8 gives 4; the bound leaves some room for what the physics does in that frame.
    EXPECT_LT(layer_->truck->body->GetLinearVelocity().x, 4.5f);
    const float m = layer_->truck->fullMass();
    // Worth 500 points, enough to wreck the truck five times over if it still counted.
    record(hill(), chassis(), 500.0f * m / 12.0f);
    frames(1);
    EXPECT_EQ(layer_->damage(), 0);
}

// Whatever is held when a run ends, the truck brakes to rest instead of pushing on.
TEST_F(Endings, EveryEndingLetsGoOfThePedals)
{
    for (const bool pass : {true, false}) {
        SCOPED_TRACE(pass ? "pass" : "time out");
        start();
        // The press is reported on the first step alone, as for a pedal pushed once and then held.
        for (int i = 0; i < 60; ++i)
            run().step({.accel = true, .pressed = i == 0});
        ASSERT_LT(layer_->motorSpeed(), -10.0f);
        if (pass) {
            moveTruckPastTheEnd();
        } else {
            // Held in place with the throttle down until the clock runs out.
            while (run().timeLeft() > 0) {
                run().step({.accel = true});
                // Without this the truck would drive on and might reach the end before the time is
                // up.
                run().truck()->stop();
            }
        }
        run().step({.accel = true});
        ASSERT_TRUE(layer_->levelOver());
        // Two seconds with the throttle held and pressed afresh at every step: neither may start
        // the motors again.
        for (int i = 0; i < 120; ++i)
            run().step({.accel = true, .pressed = true});
        EXPECT_FALSE(run().accelHeld());
        EXPECT_EQ(layer_->motorSpeed(), 0.0f);
        EXPECT_EQ(run().truck()->motorSpeed(), 0.0f);
        // Held, the throttle would spin the wheels at the motor's top speed.
        EXPECT_LT(std::fabs(layer_->truck->leftWheelBody->GetAngularVelocity()), 2.0f);
        EXPECT_LT(std::fabs(layer_->truck->body->GetLinearVelocity().x), 0.1f);
    }
}

} // namespace
