#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// The seed the game hands the C library's random generator: the clock's whole seconds, so
// every run is dressed differently, unless the host fixed one so that a run repeats.
std::uint32_t randomSeed();
void setFixedRandomSeed(std::optional<std::uint32_t> seed);
// The seed the host fixed, if it did.
std::optional<std::uint32_t> fixedRandomSeed();

} // namespace engine
