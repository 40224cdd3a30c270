#include "simulation/BodyImages.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace simulation {

engine::Size bodyImageSize(const char* file)
{
    // An atlas frame gives the size without loading the single image as well.
    if (const engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().frame(file))
        return frame->rect.size;
    const engine::Texture2D* texture = engine::TextureCache::shared().addImage(file);
    return texture ? texture->contentSize() : engine::Size();
}

} // namespace simulation
