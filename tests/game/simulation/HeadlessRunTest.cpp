#include "../driving/SeededRunStage.h"

#include "driving/Autoplay.h"
#include "engine/platform/RandomSeed.h"
#include "simulation/DressingRandom.h"
#include "simulation/HeadlessRun.h"
#include "simulation/TruckBody.h"

#include <box2d/box2d.h>

namespace {

// Runs of the simulation alone: the built-in driver with no scene, the same run twice, and
// the view's fixed steps against it.
using HeadlessRun = SeededRunStage;

TEST_F(HeadlessRun, TheDriverPassesALevelWithoutMakingASingleNode)
{
    const std::uint64_t before = engine::Node::createdCount();
    simulation::Simulation run(setupOf(3, 1));
    simulation::driveToTheEnd(run, 100 * 60);
    EXPECT_EQ(engine::Node::createdCount() - before, 0u);
    EXPECT_EQ(run.outcome(), simulation::Outcome::Passed);
    EXPECT_GT(run.steps(), 20 * 60) << "a level takes its time";
    const simulation::RunResult result = simulation::resultOf(run);
    EXPECT_GT(result.timeLeft, 0);
    EXPECT_EQ(result.stars, GameManager::GetStarsCount(run.score()));
}

TEST_F(HeadlessRun, TheSameSetupAndControlsGiveTheSameRunBitForBit)
{
    struct Trace {
        std::vector<float> xs;
        simulation::RunResult result;
    };
    auto play = [](const simulation::RunSetup& setup) {
        simulation::Simulation run(setup);
        simulation::AutoDriver driver(run);
        simulation::ChoiceControls controls;
        Trace trace;
        for (int i = 0; i < 60 * 60 && !run.over(); ++i) {
            run.step(controls.controlsFor(driver.decide(), false));
            trace.xs.push_back(run.truck()->body->GetPosition().x);
        }
        trace.result = simulation::resultOf(run);
        return trace;
    };
    const Trace a = play(setupOf(35, 7));
    const Trace b = play(setupOf(35, 7));
    ASSERT_EQ(a.xs.size(), b.xs.size());
    EXPECT_EQ(a.xs, b.xs);
    EXPECT_EQ(a.result.score, b.result.score);
    EXPECT_EQ(a.result.timeLeft, b.result.timeLeft);
    // Another dressing is another run.
    EXPECT_NE(play(setupOf(35, 8)).xs, a.xs);
}

TEST_F(HeadlessRun, TheClockCountsStepsAndTimesOut)
{
    simulation::Simulation run(setupOf(1, 1));
    EXPECT_EQ(run.timeLeft(), 90);
    for (int i = 0; i < 59; ++i)
        run.step({});
    EXPECT_EQ(run.timeLeft(), 90);
    run.step({});
    EXPECT_EQ(run.timeLeft(), 89);
    while (run.steps() < 90 * 60 - 1)
        run.step({});
    EXPECT_EQ(run.timeLeft(), 1);
    EXPECT_FALSE(run.over());
    // The step that empties the clock ends the run: it lasted the limit exactly.
    run.step({});
    EXPECT_EQ(run.timeLeft(), 0);
    EXPECT_EQ(run.outcome(), simulation::Outcome::TimedOut);
    EXPECT_EQ(run.steps(), 90 * 60);
}

TEST_F(HeadlessRun, TheScreensRunIsTheHeadlessRunOfItsSetup)
{
    // On screen the driver goes through touches and tilt readings; headless its choices
    // become the controls directly. Both must drive the same run.
    engine::setFixedRandomSeed(5);
    GameManager::sharedGameManager()->touchSteering = false;
    mainSceneLayer* layer = show(12);
    ASSERT_NE(Autoplay::attach(layer), nullptr);
    simulation::Simulation twin(layer->simulation().setup());
    simulation::AutoDriver driver(twin);
    simulation::ChoiceControls controls;
    for (int i = 0; i < 20 * 60; ++i) {
        frames(1);
        twin.step(controls.controlsFor(driver.decide(), false));
        ASSERT_EQ(layer->simulation().truck()->body->GetPosition().x, twin.truck()->body->GetPosition().x)
            << "step " << i;
    }
}

TEST_F(HeadlessRun, ASlowFrameTakesSeveralStepsUpToACapAndAFastOneNone)
{
    mainSceneLayer* layer = show(1);
    simulation::Simulation& run = layer->simulation();
    struct Case {
        float dt;
        int steps;
    };
    // Half steps add up; a frame of a fifth of a second takes four steps and drops the rest.
    for (const Case& c : {Case{kDt, 1}, Case{kDt * 0.5f, 0}, Case{kDt * 0.5f, 1}, Case{kDt * 3.0f, 3},
                          Case{0.2f, mainSceneLayer::kMaxStepsPerFrame}, Case{kDt, 1}}) {
        const std::int32_t before = run.steps();
        engine::Director::shared().mainLoop(c.dt);
        EXPECT_EQ(run.steps() - before, c.steps) << c.dt;
    }
}

TEST(DressingRandom, DrawsTheCLibraryGeneratorsNumbersOnEveryPlatform)
{
    // The numbers glibc's rand() gives after srand(1) and srand(42).
    simulation::DressingRandom one(1);
    for (int expected : {1804289383, 846930886, 1681692777, 1714636915, 1957747793})
        EXPECT_EQ(one.next(), expected);
    simulation::DressingRandom other(42);
    EXPECT_EQ(other.next(), 71876166);
    EXPECT_EQ(other.next(), 708592740);
}

} // namespace
