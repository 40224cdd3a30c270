/*
 * Holds an optional seed that overrides the clock; presence is what is tested, so a fixed 0 counts
 * too.
 */
#include "engine/platform/RandomSeed.h"

#include <ctime>

namespace engine {

namespace {
std::optional<std::uint32_t> g_fixedSeed;
}

std::uint32_t randomSeed() { return g_fixedSeed ? *g_fixedSeed : static_cast<std::uint32_t>(std::time(nullptr)); }

void setFixedRandomSeed(std::optional<std::uint32_t> seed) { g_fixedSeed = seed; }

std::optional<std::uint32_t> fixedRandomSeed() { return g_fixedSeed; }

} // namespace engine
