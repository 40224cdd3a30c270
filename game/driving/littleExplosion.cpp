/*
 * Sets up a short, additive fire burst with fixed settings, in which only the particle count and
 * the emission rate derived from it depend on the caller.
 */
#include "driving/littleExplosion.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

bool littleExplosion::initWithTotalParticles(int totalParticles)
{
    if (!ParticleSystem::initWithTotalParticles(totalParticles))
        return false;
    engine::ParticleSettings& s = settings();
    s.duration = 0.2f;
    s.gravity = {1.15f, 1.58f};
    s.radialAccel = 0.0f;
    s.radialAccelVar = 0.0f;
    s.speed = 50.0f;
    s.speedVar = 120.0f;
    s.angle = 90.0f;
    s.angleVar = 360.0f;
    s.posVar = {50.0f, 40.0f};
    s.life = 0.592f;
    s.lifeVar = 0.329f;
    s.startSize = 30.0f;
    s.startSizeVar = 64.0f;
    s.endSize = 0.0f;
    s.endSizeVar = 0.0f;
    // This rate would emit the full count over one average life. For 50 particles it is 50 /
    // 0.592, about 84 per second, so the 0.2 second duration releases about 17.
    s.emissionRate = static_cast<float>(totalParticles) / s.life;
    s.startColor = {1.0f, 0.46f, 0.0f, 1.0f};
    s.startColorVar = {0.02f, 0.02f, 0.02f, 0.2f};
    s.endColor = {1.0f, 0.46f, 0.2f, 1.0f};
    s.endColorVar = {0.0f, 0.1f, 0.3f, 0.2f};
    s.additive = true;
    // The truck moves the burst onto its own centre.
    setPosition(engine::Director::shared().winSize().width * 0.5f, 0.0f);
    setTexture(engine::TextureCache::shared().addImage("fire.png"));
    return true;
}
