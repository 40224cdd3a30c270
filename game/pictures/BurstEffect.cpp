/*
 * Copies a settings table into a particle system, then sets its rate, place and texture.
 */
#include "pictures/BurstEffect.h"

#include "engine/render/TextureCache.h"

namespace driving {

void initBurst(engine::ParticleSystem& burst, const engine::ParticleSettings& settings, engine::Vec2 position,
               const char* texture)
{
    burst.settings() = settings;
    // Replaces the table's own rate: 50 particles living 2 seconds give 25 a second. The life must
    // not be zero.
    burst.settings().emissionRate = static_cast<float>(burst.totalParticles()) / settings.life;
    burst.setPosition(position);
    burst.setTexture(engine::TextureCache::shared().addImage(texture));
}

} // namespace driving
