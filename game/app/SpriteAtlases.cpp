/*
 * Registers each name of a fixed table with the shared sprite frame cache.
 */
#include "app/SpriteAtlases.h"

#include "engine/render/SpriteFrameCache.h"

namespace {
constexpr const char* kAtlases[] = {"driving", "hud"};
}

void loadSpriteAtlases()
{
    for (const char* atlas : kAtlases)
        engine::SpriteFrameCache::shared().addAtlas(atlas);
}
