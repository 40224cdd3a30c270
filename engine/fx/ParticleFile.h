#pragma once

#include "engine/fx/ParticleSystem.h"

#include <string>
#include <string_view>

namespace engine {

// The contents of a particle file (format in engine/fx/README.md).
struct ParticleFile {
    int maxParticles = 0;
    ParticleSettings settings;
    std::string textureFileName;
};

// Parses the text of a particle file. Keys the file leaves out are 0, except emissionRate,
// which defaults to maxParticles / life. False with a reason for anything that is not a
// valid particle file.
bool readParticleFile(std::string_view text, ParticleFile& out, std::string& error);

} // namespace engine
