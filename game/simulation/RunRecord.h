#pragma once

#include <cstdint>

namespace simulation {

// What a run leaves in the profile, the same for a run on screen and a headless one. Nothing
// here saves: the caller does when the run's result is shown.
void recordCoins(std::int32_t coins);
void recordPass(int level, std::int32_t score);

} // namespace simulation
