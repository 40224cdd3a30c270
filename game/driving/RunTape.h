#pragma once

#include "replay/Replay.h"
#include "replay/RunRecorder.h"
#include "simulation/StepControls.h"

#include <cstdint>
#include <optional>

namespace engine {
class Node;
}
namespace replay {
class RunRecords;
}
namespace simulation {
class Simulation;
}
class GhostRun;

// What a driving view keeps of its run besides the picture: a live run is recorded step by
// step, kept in the level's records when it ends, and raced by the ghost of the level's
// best run; a watched run takes its controls from a stored replay instead of the player.
class RunTape {
public:
    RunTape() = default;
    RunTape(const RunTape&) = delete;
    RunTape& operator=(const RunTape&) = delete;
    ~RunTape();

    // Before start: the run is a stored one, played back.
    void watch(const replay::Replay& run);
    bool watching() const { return watched_.has_value(); }

    // At the start of the run. A live run with a best run for its level in records gets the
    // ghost, added to layer at z; records keeps the run when it ends.
    void start(const simulation::Simulation& run, replay::RunRecords& records, engine::Node& layer, int z);
    // The controls this step applies: the player's (recorded), or the watched run's.
    simulation::StepControls controls(const simulation::StepControls& live);
    void afterStep(const simulation::Simulation& run);
    // The run is over: its recording stops, with the figures it ended on. Allocates nothing.
    void runEnded(const simulation::Simulation& run);
    // A live run that ended goes to the level's records (and to --record's file), once;
    // when its result is shown, or at the latest when the view goes.
    void keep();
    // The view goes: an ended run is kept; one not over still goes to --record's file.
    void leave(const simulation::Simulation& run);
    // Once a frame, after the steps: the ghost's pictures.
    void frame();
    GhostRun* ghost() const { return ghost_; }

    // Game time per real time while watching: 0 holds the run still, 2 and 4 hurry it.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

private:
    replay::RunRecords* records_ = nullptr;
    replay::RunRecorder recorder_;
    std::optional<replay::Replay> watched_;
    std::optional<replay::RunPlayer> player_;
    GhostRun* ghost_ = nullptr;
    bool live_ = false;
    bool ended_ = false;
    bool kept_ = false;
    float speed_ = 1.0f;
};
