#pragma once

#include "engine/fx/ParticleSystem.h"

namespace driving {

// Sets a burst up from its table: its particles go out over one particle life, from
// position, drawn with texture.
void initBurst(engine::ParticleSystem& burst, const engine::ParticleSettings& settings, engine::Vec2 position,
               const char* texture);

// Makes a burst ahead of its first use, silent, as a retained child of parent (which the
// owner releases); a burst already made is left as it is. Null only when it cannot be made.
template <class Burst>
Burst* prepareBurst(Burst*& burst, int totalParticles, engine::Node& parent, int z)
{
    if (burst)
        return burst;
    burst = engine::ParticleSystem::createWithTotalParticles<Burst>(totalParticles);
    if (burst) {
        burst->stopSystem();
        burst->retain();
        parent.addChild(burst, z);
    }
    return burst;
}

// Plays a burst from its start, making it first if it was not prepared.
template <class Burst>
Burst* replayBurst(Burst*& burst, int totalParticles, engine::Node& parent, int z)
{
    if (prepareBurst(burst, totalParticles, parent, z))
        burst->resetSystem();
    return burst;
}

} // namespace driving
