/*
 * Sets up a half-second burst of star particles that fly out from one point and fade away. With
 * additive drawing, the black end colour adds no light, so particles vanish without a change of
 * alpha.
 */
#include "driving/particleFlower.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

bool particleFlower::initWithTotalParticles(int totalParticles)
{
    if (!ParticleSystem::initWithTotalParticles(totalParticles))
        return false;
    engine::ParticleSettings& s = settings();
    s.duration = 0.5f;
    s.gravity = {0.0f, 0.0f};
    s.speed = 80.0f;
    s.speedVar = 10.0f;
    s.radialAccel = -60.0f;
    s.radialAccelVar = 0.0f;
    s.tangentialAccel = 15.0f;
    s.tangentialAccelVar = 0.0f;
    s.angle = 90.0f;
    s.angleVar = 360.0f;
    s.posVar = {0.0f, 0.0f};
    s.life = 1.0f;
    s.lifeVar = 0.5f;
    s.startSize = 30.0f;
    s.startSizeVar = 10.0f;
    s.endSize = 15.0f;
    // Needs life to be set first. For 100 particles and a life of 1 second it emits 100 a second,
    // about 50 within the burst's half second.
    s.emissionRate = static_cast<float>(totalParticles) / s.life;
    s.startColor = {0.5f, 0.5f, 0.5f, 1.0f};
    s.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    s.endColor = {0.0f, 0.0f, 0.0f, 1.0f};
    s.endColorVar = {0.0f, 0.0f, 0.0f, 0.0f};
    s.additive = true;
    const engine::Size win = engine::Director::shared().winSize();
    // The pickup rule moves the burst onto each pickup.
    setPosition(win.width * 0.5f, win.height * 0.5f);
    setTexture(engine::TextureCache::shared().addImage("stars.png"));
    return true;
}
