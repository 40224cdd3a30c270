#pragma once

#include "engine/fx/ParticleSystem.h"

namespace driving {

// Sets a burst up from its table: its particles go out over one particle life, from
// position, drawn with texture.
void initBurst(engine::ParticleSystem& burst, const engine::ParticleSettings& settings, engine::Vec2 position,
               const char* texture);

// Plays a burst again, or makes it on its first use as a retained child of parent (which
// the owner releases). Null only when it cannot be made.
template <class Burst>
Burst* replayBurst(Burst*& burst, int totalParticles, engine::Node& parent, int z)
{
    if (burst) {
        burst->resetSystem();
        return burst;
    }
    burst = engine::ParticleSystem::createWithTotalParticles<Burst>(totalParticles);
    if (burst) {
        burst->retain();
        parent.addChild(burst, z);
    }
    return burst;
}

} // namespace driving
