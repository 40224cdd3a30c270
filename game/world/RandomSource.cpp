/*
 * Draws random numbers from the C library's generator through one shared instance.
 */
#include "world/RandomSource.h"

#include <cstdlib>

namespace world {

PlatformRandom& PlatformRandom::shared()
{
    static PlatformRandom random;
    return random;
}

int PlatformRandom::next() { return std::rand(); }

} // namespace world
