#pragma once

#include "engine/fx/ParticleSystem.h"

// The pickup's burst of "stars.png" sparkles, made once and moved onto each pickup taken.
class particleFlower : public engine::ParticleSystem {
public:
    bool initWithTotalParticles(int totalParticles) override;
};
