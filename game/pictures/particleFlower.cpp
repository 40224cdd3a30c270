/*
 * Builds the sparkle burst in two stages: the base particle system takes the caller's count, then
 * the shared burst helper gets the settings table, a first position and the texture name.
 */
#include "pictures/particleFlower.h"

#include "pictures/BurstEffect.h"

#include "engine/scene/Director.h"

namespace {

// The end colour is black with no spread, and additive drawing adds nothing for black, so sparkles
// fade out without needing their alpha to fall.
const engine::ParticleSettings kSparkles{
    .duration = 0.5f,
    .life = 1.0f,
    .lifeVar = 0.5f,
    .angle = 90.0f,
    .angleVar = 360.0f,
    .speed = 80.0f,
    .speedVar = 10.0f,
    .gravity = {0.0f, 0.0f},
    .radialAccel = -60.0f,
    .radialAccelVar = 0.0f,
    .tangentialAccel = 15.0f,
    .tangentialAccelVar = 0.0f,
    .startSize = 30.0f,
    .startSizeVar = 10.0f,
    .endSize = 15.0f,
    .startColor = {0.5f, 0.5f, 0.5f, 1.0f},
    .startColorVar = {0.5f, 0.5f, 0.5f, 0.5f},
    .endColor = {0.0f, 0.0f, 0.0f, 1.0f},
    .endColorVar = {0.0f, 0.0f, 0.0f, 0.0f},
    .sourcePosition = {0.0f, 0.0f},
    .posVar = {0.0f, 0.0f},
    .additive = true,
};

} // namespace

bool particleFlower::initWithTotalParticles(int totalParticles)
{
    if (!ParticleSystem::initWithTotalParticles(totalParticles))
        return false;
    // The middle of the window is only a first position.
    const engine::Size win = engine::Director::shared().winSize();
    // The pickup rule moves the burst onto each pickup.
    driving::initBurst(*this, kSparkles, {win.width * 0.5f, win.height * 0.5f}, "stars.png");
    return true;
}
