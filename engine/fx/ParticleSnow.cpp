/*
 * Builds a snow emitter by running the base set-up and then overwriting its default settings,
 * placing it from the window size at that moment.
 */
#include "engine/fx/ParticleSnow.h"

#include "engine/scene/Director.h"

namespace engine {

ParticleSnow* ParticleSnow::create(int totalParticles)
{
    return createWithTotalParticles<ParticleSnow>(totalParticles);
}

bool ParticleSnow::initWithTotalParticles(int totalParticles)
{
    if (!ParticleSystem::initWithTotalParticles(totalParticles))
        return false;
    const Size win = Director::shared().winSize();
    setPosition(win.width * 0.5f, win.height + 10.0f);

    ParticleSettings& s = settings();
    s.duration = ParticleSettings::kForever;
    // Half the width either side of the centred emitter: at a width of 480, births spread from 0
    // to 480.
    s.posVar = Vec2(win.width * 0.5f, 0.0f);
    s.angle = -90.0f;
    s.angleVar = 5.0f;
    // Slow, long-lived flakes: a light drift that takes most of a minute to cross the screen.
    s.speed = 5.0f;
    s.speedVar = 1.0f;
    s.gravity = Vec2(0.0f, -1.0f);
    s.radialAccel = 0.0f;
    s.radialAccelVar = 1.0f;
    s.tangentialAccel = 0.0f;
    s.tangentialAccelVar = 1.0f;
    s.life = 45.0f;
    s.lifeVar = 15.0f;
    s.startSize = 10.0f;
    s.startSizeVar = 5.0f;
    s.endSize = ParticleSettings::kSameAsStart;
    s.startColor = Color4F{1.0f, 1.0f, 1.0f, 1.0f};
    s.startColorVar = Color4F{0.0f, 0.0f, 0.0f, 0.0f};
    s.endColor = Color4F{1.0f, 1.0f, 1.0f, 0.0f};
    s.endColorVar = Color4F{0.0f, 0.0f, 0.0f, 0.0f};
    // At a mean life of 45 seconds about 450 flakes are alive at once, below the default store of
    // 700.
    s.emissionRate = 10.0f;
    s.additive = false;
    return true;
}

} // namespace engine
