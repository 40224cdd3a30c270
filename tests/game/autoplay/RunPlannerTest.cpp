/*
 * Plays whole levels to check that the planner turns a lost run into a plan that wins, and that a
 * plan means the same to a headless run and to the scene. The planner gives back the plan with the
 * first and final outcomes and the number of attempts, and the tests replay the plan on the same
 * setup to confirm it. All this rests on a run being fully decided by its setup and plan. The last
 * test moves the scene and two simulations on together, a step at a time.
 */
#include "../driving/SeededRunStage.h"

#include "driving/Autoplay.h"
#include "engine/platform/RandomSeed.h"
#include "simulation/HeadlessRun.h"
#include "simulation/RunPlanner.h"
#include "simulation/TruckBody.h"

#include <box2d/box2d.h>

namespace {

using simulation::Approach;
using simulation::DriverPlan;
using simulation::Outcome;

class RunPlanner : public SeededRunStage {
protected:
    // Each call builds its own simulation, so nothing carries over from one run to the next. The
    // driver gets 6000 steps, 100 seconds at 60 a second.
    static Outcome play(const simulation::RunSetup& setup, const DriverPlan& plan)
    {
        simulation::Simulation run(setup);
        simulation::driveToTheEnd(run, 100 * 60, plan);
        return run.outcome();
    }
};

TEST_F(RunPlanner, ARunTheDriverLosesIsWonOnARetryAndTheSamePlanIsLearntEveryTime)
{
    // The everyday driver wrecks here on a drum at 87 m (found by a sweep with driver_trace
    // --width 480: when the level's content changes, take another such run from one).
    const simulation::RunSetup setup = setupOf(24, 31011);
    // An empty plan is the everyday driver. If that run were not lost there would be nothing to
    // learn, so the test stops here.
    ASSERT_EQ(play(setup, {}), Outcome::Wrecked);
    const simulation::RunPlan learnt = simulation::planTheRun(setup);
    EXPECT_EQ(learnt.firstOutcome, Outcome::Wrecked);
    EXPECT_GT(learnt.firstLossMetres, 0.0f);
    EXPECT_EQ(learnt.outcome, Outcome::Passed);
    ASSERT_FALSE(learnt.plan.empty());
    // The first run counts as an attempt, so more than one means at least one retry.
    EXPECT_GT(learnt.attempts, 1);
    EXPECT_LE(learnt.attempts, simulation::PlannerDef{}.maxAttempts);
    // The run played with the plan is the retry that passed.
    EXPECT_EQ(play(setup, learnt.plan), Outcome::Passed);
    // A second search from the same setup must end in an equal plan, so nothing may be left over
    // from the first.
    EXPECT_EQ(simulation::planTheRun(setup).plan, learnt.plan);
}

TEST_F(RunPlanner, ARunWonAtTheFirstAttemptKeepsTheEverydayDriver)
{
    const simulation::RunPlan learnt = simulation::planTheRun(setupOf(3, 1));
    EXPECT_EQ(learnt.firstOutcome, Outcome::Passed);
    EXPECT_EQ(learnt.outcome, Outcome::Passed);
    // An empty plan with one attempt: the winning first run needed no changes.
    EXPECT_TRUE(learnt.plan.empty());
    EXPECT_EQ(learnt.attempts, 1);
}

TEST_F(RunPlanner, TheBudgetIsACountOfRuns)
{
    // With one run allowed, a lost run stays lost: nothing was learnt.
    simulation::PlannerDef once;
    once.maxAttempts = 1;
    // The setup is the one the first test wins on a retry, so the budget alone makes the
    // difference.
    const simulation::RunPlan learnt = simulation::planTheRun(setupOf(24, 31011), once);
    EXPECT_EQ(learnt.attempts, 1);
    EXPECT_EQ(learnt.outcome, Outcome::Wrecked);
    EXPECT_TRUE(learnt.plan.empty());
}

TEST(DriverPlan, ALaterStretchWinsWhereTwoOverlapAndTheRestIsEverydayDriving)
{
    DriverPlan plan;
    EXPECT_EQ(plan.approachAt(0), Approach::Reactive);
    ASSERT_TRUE(plan.add({100, 200, Approach::Cautious}));
    ASSERT_TRUE(plan.add({150, 160, Approach::Wait}));
    struct Case {
        int step;
        Approach approach;
    };
    // A stretch includes its first step and excludes its last. Step 159 still waits, 160 falls
    // back to the wider cautious stretch, and 200 is past both.
    for (const Case c : {Case{99, Approach::Reactive}, Case{100, Approach::Cautious}, Case{150, Approach::Wait},
                         Case{159, Approach::Wait}, Case{160, Approach::Cautious}, Case{200, Approach::Reactive}})
        EXPECT_EQ(plan.approachAt(c.step), c.approach) << c.step;
    // Two stretches are in already; the loop fills the remaining places, and the refused one must
    // leave the size at the capacity.
    while (!plan.full())
        plan.add({0, 1, Approach::Brisk});
    EXPECT_FALSE(plan.add({0, 1, Approach::Brisk})) << "a full plan takes no more";
    EXPECT_EQ(plan.size(), DriverPlan::kCapacity);
}

TEST_F(RunPlanner, TheScreensRunWithAPlanIsTheHeadlessRunWithIt)
{
    // Waiting moves the pedals, quick hands the pitch every step, cautious the pace: each
    // must reach the screen's inputs as it reaches a headless run's controls.
    DriverPlan plan;
    plan.add({60, 150, Approach::Wait});
    plan.add({150, 400, Approach::QuickHands});
    plan.add({400, 1200, Approach::Cautious});
    // Fixed before the scene is made, so the level it shows is the same in every run of the test.
    engine::setFixedRandomSeed(5);
    GameManager::sharedGameManager()->touchSteering = false;
    mainSceneLayer* layer = show(12);
    ASSERT_NE(Autoplay::attach(layer, plan), nullptr);
    // Taking the setup from the layer's own run gives the twin the same level to start from.
    simulation::Simulation twin(layer->simulation().setup());
    simulation::AutoDriver driver(twin, plan);
    simulation::ChoiceControls controls;
    simulation::Simulation everyday(layer->simulation().setup());
    simulation::AutoDriver everydayDriver(everyday);
    simulation::ChoiceControls everydayControls;
    for (int i = 0; i < 20 * 60; ++i) {
        // One frame of the scene must equal one step of the twin. The positions are compared
        // exactly at every step, so the first difference is reported where it arises.
        frames(1);
        twin.step(controls.controlsFor(driver.decide(), false));
        everyday.step(everydayControls.controlsFor(everydayDriver.decide(), false));
        ASSERT_EQ(layer->simulation().truck()->body->GetPosition().x, twin.truck()->body->GetPosition().x)
            << "step " << i;
    }
    // If the scene and the twin both ignored the plan they would still agree, so the twin must
    // also end up somewhere other than the run without one.
    EXPECT_NE(twin.truck()->body->GetPosition().x, everyday.truck()->body->GetPosition().x) << "the plan was followed";
}

} // namespace
