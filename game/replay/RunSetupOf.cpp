/*
 * Translates the simulation's run setup and outcome into their replay counterparts, and the setup
 * back again. replayOf and setupOf mirror each other field by field, so a setup field added to one
 * needs its line in the other for playback to start alike.
 */
#include "replay/RunSetupOf.h"

#include "replay/RunFingerprint.h"

namespace replay {

Replay replayOf(const simulation::RunSetup& setup)
{
    Replay r;
    r.level = setup.level;
    r.truck = setup.truck;
    r.wheel = setup.wheel;
    r.steering = setup.steering == simulation::SteeringMode::Touch ? 1 : 0;
    r.protection = setup.protection;
    r.designWidth = setup.designWidth;
    r.randomState = setup.dressingSeed;
    // Comes last, because the hash reads the level, truck and wheel set above.
    r.contentHash = runContentHash(r);
    return r;
}

simulation::RunSetup setupOf(const Replay& r)
{
    simulation::RunSetup setup;
    setup.level = r.level;
    setup.truck = r.truck;
    setup.wheel = r.wheel;
    setup.steering = r.steering == 1 ? simulation::SteeringMode::Touch : simulation::SteeringMode::Tilt;
    setup.protection = r.protection;
    setup.designWidth = r.designWidth;
    setup.dressingSeed = static_cast<std::uint32_t>(r.randomState);
    return setup;
}

Outcome outcomeOf(simulation::Outcome outcome)
{
    switch (outcome) {
    case simulation::Outcome::Passed:
        return Outcome::Pass;
    case simulation::Outcome::Wrecked:
        return Outcome::Wreck;
    case simulation::Outcome::TimedOut:
        return Outcome::Timeout;
    case simulation::Outcome::Running:
        break;
    }
    // A run still going when it is stopped ends up here.
    return Outcome::Unfinished;
}

} // namespace replay
