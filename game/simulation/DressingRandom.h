#pragma once

#include "world/RandomSource.h"

#include <array>
#include <cstdint>

namespace simulation {

// The run's own generator for the level dressing. It is the additive feedback generator of
// the GNU C library's rand(), written out here, so that one seed dresses a level the same on
// every C library and every CPU, and as the desktop game always dressed it.
class DressingRandom : public world::RandomSource {
public:
    explicit DressingRandom(std::uint32_t seed);
    int next() override;

private:
    std::array<std::uint32_t, 34> ring_{};
    int index_ = 0; // the oldest of the last 34 values
};

} // namespace simulation
