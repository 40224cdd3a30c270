#pragma once

#include <cstdint>
#include <cstdio>

namespace simulation {

class Simulation;

// Writes the level as the simulation laid it, before the first step, as JSON in metres:
// {"level": N, "seed": S, "ground": [[x, y], ...] (the hill outline left to right),
//  "modules": [[[x, y], ...], ...] (closed outlines), "pickups": [{"x", "y", "radius"}, ...],
//  "obstacles": [{"kind", "x", "y"}, ...]}. Returns false when it could not write it all.
bool writeLevelDump(const Simulation& run, std::uint32_t seed, std::FILE* out);

} // namespace simulation
