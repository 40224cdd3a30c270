/*
 * Turns a base particle system into the fire burst by handing the shared burst helper a fixed
 * table of settings, a first position and a texture name. The particle count comes from the
 * caller.
 */
#include "pictures/littleExplosion.h"

#include "pictures/BurstEffect.h"

#include "engine/scene/Director.h"

namespace {

// The end size is 0 with no spread, so flames shrink away whatever size they began at.
const engine::ParticleSettings kFire{
    .duration = 0.2f,
    .life = 0.592f,
    .lifeVar = 0.329f,
    .angle = 90.0f,
    .angleVar = 360.0f,
    .speed = 50.0f,
    .speedVar = 120.0f,
    .gravity = {1.15f, 1.58f},
    .radialAccel = 0.0f,
    .radialAccelVar = 0.0f,
    .startSize = 30.0f,
    .startSizeVar = 64.0f,
    .endSize = 0.0f,
    .endSizeVar = 0.0f,
    .startColor = {1.0f, 0.46f, 0.0f, 1.0f},
    .startColorVar = {0.02f, 0.02f, 0.02f, 0.2f},
    .endColor = {1.0f, 0.46f, 0.2f, 1.0f},
    .endColorVar = {0.0f, 0.1f, 0.3f, 0.2f},
    .sourcePosition = {0.0f, 0.0f},
    .posVar = {50.0f, 40.0f},
    .additive = true,
};

} // namespace

bool littleExplosion::initWithTotalParticles(int totalParticles)
{
    // The base set-up comes first; when it fails, no burst settings are applied.
    if (!ParticleSystem::initWithTotalParticles(totalParticles))
        return false;
    // The truck moves the burst onto its own centre.
    driving::initBurst(*this, kFire, {engine::Director::shared().winSize().width * 0.5f, 0.0f}, "fire.png");
    return true;
}
