#pragma once

#include "simulation/HeadlessRun.h"

#include <cstdint>
#include <cstdio>

namespace engine {
class Platform;
}

// Plays a level with the built-in driver as fast as it goes, on a platform the caller
// has set up (asset root, data directory) and handed to the director: the profile is read
// and saved as after a run on screen, the dressing comes from the seed, and no scene is
// built. Prints the result line. frameWidth x frameHeight is the surface in pixels, which
// decides the logical width the hills are laid against.
simulation::RunResult runHeadlessAutoplay(engine::Platform& platform, int frameWidth, int frameHeight, int level,
                                          std::uint32_t seed, std::FILE* out);
