#pragma once

#include "engine/fx/ParticleSystem.h"

namespace engine {

// Snow drifting down from just above the top edge of the screen, across its whole width,
// for ever. Flakes are born opaque white and fade out. Callers tune settings() afterwards
// (faster, denser, a texture of their own); no texture is set by default.
class ParticleSnow : public ParticleSystem {
public:
    static constexpr int kDefaultParticles = 700;
    static ParticleSnow* create(int totalParticles = kDefaultParticles);
    bool initWithTotalParticles(int totalParticles) override;
};

} // namespace engine
