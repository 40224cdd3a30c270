#pragma once

#include "engine/fx/ParticleSystem.h"

// The wreck's fire burst: a short additive blast of "fire.png" flames.
class littleExplosion : public engine::ParticleSystem {
public:
    bool initWithTotalParticles(int totalParticles) override;
};
