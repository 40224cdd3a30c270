#pragma once

#include "replay/Replay.h"
#include "simulation/PhysicsConstants.h"

#include <cstdint>

namespace replay {

// What a replay must have been recorded against to be played today: the level's outline,
// modules and clock, every physics constant, and the sizes of the images that shape the
// bodies. Of the run's level, truck and wheel.
std::uint64_t runContentHash(const Replay& run);
// The physics constants' share of it, for any set of them.
std::uint64_t physicsHash(const simulation::PhysicsConstants& physics);

} // namespace replay
