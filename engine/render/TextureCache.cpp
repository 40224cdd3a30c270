/*
 * Looks textures up by file name in a map where each entry owns one reference. addImage takes that
 * reference when it stores a texture and the removal methods give it back, so a texture retained
 * elsewhere outlives its entry.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/Texture2D.h"

namespace engine {

TextureCache& TextureCache::shared()
{
    // Never destroyed: releasing textures during static destruction would reach a director
    // and a device that may already be gone.
    static TextureCache* instance = new TextureCache();
    return *instance;
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    if (Texture2D* cached = textureForKey(name))
        return cached;
    Texture2D* texture = Texture2D::createWithFile(name);
    // A failed load leaves no entry, so the next request for the name tries the file again.
    if (!texture)
        return nullptr;
    texture->retain();
    textures_.emplace(name, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const
{
    const auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::reloadAll() { Texture2D::reloadAllTextures(); }

void TextureCache::removeAll()
{
    for (auto& [name, texture] : textures_)
        texture->release();
    textures_.clear();
}

void TextureCache::removeUnused()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference; erase returns the next iterator, which keeps
        // the walk valid.
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name)
{
    const auto it = textures_.find(name);
    if (it == textures_.end())
        return;
    it->second->release();
    textures_.erase(it);
}

} // namespace engine
