/*
 * Chooses where a step's controls come from and where the recording of them goes. watch() has to
 * come before start(), because start() returns early for a watched run and leaves the recorder and
 * the ghost unused. The flags live_, ended_ and kept_ then decide whether keep() and leave() still
 * have something to write.
 */
#include "driving/RunTape.h"

#include "driving/GhostRun.h"
#include "replay/RecordTarget.h"
#include "replay/RunRecords.h"
#include "simulation/Simulation.h"

RunTape::~RunTape()
{
    if (ghost_)
        ghost_->release();
}

void RunTape::watch(const replay::Replay& run)
{
    watched_ = run;
    // Built from the member copy, which is declared before player_ and so is destroyed after it.
    player_.emplace(*watched_);
}

void RunTape::start(const simulation::Simulation& run, replay::RunRecords& records, engine::Node& layer, int z)
{
    records_ = &records;
    if (watching())
        return;
    recorder_.start(run);
    live_ = true;
    const replay::Replay* best = records.best(run.setup().level);
    ghost_ = best ? GhostRun::create(*best) : nullptr;
    if (ghost_) {
        // This own reference keeps ghost_ valid until the destructor, even if the layer drops its
        // children first.
        ghost_->retain();
        layer.addChild(ghost_, z);
        frame();
    }
}

simulation::StepControls RunTape::controls(const simulation::StepControls& live)
{
    if (player_) {
        simulation::StepControls stored;
        // Past its end a watched run lets go of everything.
        return player_->next(stored) ? stored : simulation::StepControls{};
    }
    recorder_.record(live);
    return live;
}

void RunTape::afterStep(const simulation::Simulation& run)
{
    if (ghost_)
        ghost_->stepTo(run.steps());
}

void RunTape::runEnded(const simulation::Simulation& run)
{
    if (ended_ || watching())
        return;
    ended_ = true;
    recorder_.stop(run);
}

void RunTape::keep()
{
    if (!ended_ || kept_)
        return;
    kept_ = true;
    records_->store(recorder_.replay());
    replay::RecordTarget::write(recorder_.replay());
}

void RunTape::leave(const simulation::Simulation& run)
{
    if (!live_)
        return;
    if (!ended_) {
        // An unfinished run skips records_->store(), so it can't become a level's best.
        recorder_.stop(run);
        replay::RecordTarget::write(recorder_.replay());
        return;
    }
    keep();
}

void RunTape::frame()
{
    if (!ghost_)
        return;
    ghost_->setVisible(GhostRun::enabled());
    if (GhostRun::enabled())
        ghost_->place();
}
