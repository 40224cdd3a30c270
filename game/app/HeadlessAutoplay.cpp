#include "app/HeadlessAutoplay.h"

#include "app/ViewAutoScale.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/View.h"
#include "levels/LevelData.h"
#include "replay/RecordTarget.h"
#include "replay/RunRecorder.h"
#include "replay/RunRecords.h"
#include "simulation/RunPlanner.h"
#include "simulation/RunRecord.h"
#include "simulation/Simulation.h"
#include "state/GameManager.h"
#include "state/GameState.h"

#include <cstdlib>
#include <memory>

namespace {

// Longer than any clock: a run that neither passes nor fails stops here.
constexpr int kStepLimit = 100 * simulation::Simulation::kStepsPerSecond;

// What a run leaves in the profile, as the driving scene's ends leave it; only the run that
// is reported leaves it.
class RunBookkeeping : public simulation::SimulationListener {
public:
    explicit RunBookkeeping(const simulation::Simulation& run) : run_(run) {}
    void onPickup(const simulation::PickupEvent& event) override { coins_ += event.coins; }
    void keep() const
    {
        simulation::recordCoins(coins_);
        if (run_.outcome() == simulation::Outcome::Passed)
            simulation::recordPass(run_.setup().level, run_.score());
    }

private:
    const simulation::Simulation& run_;
    std::int32_t coins_ = 0;
};

// One run of the driver, recorded as a run on screen is.
struct RecordedRun {
    explicit RecordedRun(const simulation::RunSetup& setup) : run(setup), bookkeeping(run)
    {
        run.setListener(&bookkeeping);
        recorder.start(run);
    }
    void drive(const simulation::DriverPlan& plan)
    {
        simulation::driveToTheEnd(run, kStepLimit, plan,
                                  [this](const simulation::StepControls& controls) { recorder.record(controls); });
        recorder.stop(run);
    }

    simulation::Simulation run;
    RunBookkeeping bookkeeping;
    replay::RunRecorder recorder;
};

} // namespace

simulation::RunResult runHeadlessAutoplay(engine::Platform& platform, int frameWidth, int frameHeight, int level,
                                          std::uint32_t seed, std::FILE* out)
{
    std::srand(seed);
    const std::string dataDirectory = platform.writableDirectory();
    if (!dataDirectory.empty())
        GameState::setDataDirectory(dataDirectory);
    engine::View view;
    view.setFrameSize({static_cast<float>(frameWidth), static_cast<float>(frameHeight)});
    ViewAutoScale(&view, static_cast<float>(frameWidth), static_cast<float>(frameHeight));

    const int number = level >= 1 && level <= levels::kLevelCount ? level : 1;
    GameManager* game = GameManager::sharedGameManager();
    game->currentLevel = number;
    const simulation::RunSetup setup = simulation::runSetupForLevel(number, view.designResolutionSize().width);
    // Most runs the driver wins at the first attempt: that one is kept as it is. A lost one
    // it learns on runs of its own, and the run kept is played with what it learnt.
    auto kept = std::make_unique<RecordedRun>(setup);
    kept->drive({});
    simulation::RunPlan plan{.plan = {},
                             .firstOutcome = kept->run.outcome(),
                             .firstLossMetres = 0.0f,
                             .outcome = kept->run.outcome(),
                             .attempts = 1};
    if (plan.firstOutcome != simulation::Outcome::Passed) {
        simulation::PlannerDef limit;
        limit.maxSteps = kStepLimit;
        plan = simulation::planTheRun(setup, limit);
        if (!plan.plan.empty()) {
            kept = std::make_unique<RecordedRun>(setup);
            kept->drive(plan.plan);
        }
    }
    engine::logDebug("%s", simulation::describeRunPlan(plan).c_str());
    kept->bookkeeping.keep();
    // Kept like a run on screen: in the level's records, and in --record's file.
    replay::RunRecords::shared().store(kept->recorder.replay());
    replay::RecordTarget::write(kept->recorder.replay());
    GameState::sharedGameState()->save();

    const simulation::RunResult result = simulation::resultOf(kept->run);
    simulation::printRunResult(result, out);
    return result;
}
