#pragma once

#include <cstdint>

namespace replay {

// What a replay of the level must have been recorded against to be played today: the
// level's outline and modules, its clock, and the physics constants that decide a run.
std::uint64_t runContentHash(int level);

} // namespace replay
