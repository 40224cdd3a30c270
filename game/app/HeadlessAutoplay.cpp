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

namespace {

// Longer than any clock: a run that neither passes nor fails stops here.
constexpr int kStepLimit = 100 * simulation::Simulation::kStepsPerSecond;

// What a run leaves in the profile, as the driving scene's ends leave it.
class RunBookkeeping : public simulation::SimulationListener {
public:
    explicit RunBookkeeping(const simulation::Simulation& run) : run_(run) {}
    void onPickup(const simulation::PickupEvent& event) override { simulation::recordCoins(event.coins); }
    void onPass() override { simulation::recordPass(run_.setup().level, run_.score()); }

private:
    const simulation::Simulation& run_;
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
    simulation::Simulation run(simulation::runSetupForLevel(number, view.designResolutionSize().width));
    // The driver learns the level on runs of its own first; the run kept is played with
    // what it learnt.
    simulation::PlannerDef limit;
    limit.maxSteps = kStepLimit;
    const simulation::RunPlan plan = simulation::planTheRun(run.setup(), limit);
    engine::logDebug("%s", simulation::describeRunPlan(plan).c_str());
    RunBookkeeping bookkeeping(run);
    run.setListener(&bookkeeping);
    // Kept like a run on screen: in the level's records, and in --record's file.
    replay::RunRecorder recorder;
    recorder.start(run);
    simulation::driveToTheEnd(run, kStepLimit, plan.plan,
                              [&recorder](const simulation::StepControls& controls) { recorder.record(controls); });
    recorder.stop(run);
    replay::RunRecords::shared().store(recorder.replay());
    replay::RecordTarget::write(recorder.replay());
    GameState::sharedGameState()->save();

    const simulation::RunResult result = simulation::resultOf(run);
    simulation::printRunResult(result, out);
    return result;
}
