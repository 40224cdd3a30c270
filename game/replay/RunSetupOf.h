#pragma once

#include "replay/Replay.h"
#include "simulation/RunSetup.h"
#include "simulation/SimulationListener.h"

namespace replay {

// A replay's header for a run of this setup (no controls, no figures yet), stamped with the
// content hash of the level as it is today.
Replay replayOf(const simulation::RunSetup& setup);
// The setup that plays a replay's run again.
simulation::RunSetup setupOf(const Replay& replay);
Outcome outcomeOf(simulation::Outcome outcome);

} // namespace replay
