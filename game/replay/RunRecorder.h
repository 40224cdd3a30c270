#pragma once

#include "replay/Replay.h"
#include "simulation/StepControls.h"

namespace simulation {
class Simulation;
}

namespace replay {

// Keeps the controls of every step of one run as it is played. Room for the longest run is
// taken when recording starts, so a step never allocates.
class RunRecorder {
public:
    // Notes the run's setup (and the content hash it is played against).
    void start(const simulation::Simulation& run);
    void record(const simulation::StepControls& controls);
    // Ends the recording with the figures the run stands at now; allocates nothing, so it
    // can be done in the frame the run ends.
    void stop(const simulation::Simulation& run);
    // The replay: as far as it got, with the figures it stood at when stopped.
    const Replay& replay() const { return replay_; }
    bool recording() const { return recording_; }
    std::uint32_t steps() const { return steps_; }

private:
    Replay replay_;
    std::uint32_t steps_ = 0;
    bool recording_ = false;
};

// Hands out a replay's controls step by step.
class RunPlayer {
public:
    explicit RunPlayer(const Replay& replay) : replay_(&replay) {}
    // False once every recorded step has been handed out.
    bool next(simulation::StepControls& controls);
    bool done() const;

private:
    const Replay* replay_;
    std::size_t run_ = 0;
    std::uint32_t stepInRun_ = 0;
};

} // namespace replay
