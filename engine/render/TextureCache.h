#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

// One texture per image file, shared by every sprite that shows it.
class TextureCache {
public:
    static TextureCache& shared();

    // The cached texture for an image name, loading it on first use; null (after one log
    // line) when the image cannot be read.
    Texture2D* addImage(const std::string& name);
    Texture2D* textureForKey(const std::string& name) const;

    // After the GL context was lost: every texture (cached or not) is uploaded again with
    // its parameters.
    void reloadAll();
    void removeAll();
    // Drops the textures that nobody but the cache holds.
    void removeUnused();
    void removeTextureForKey(const std::string& name);
    std::size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::unordered_map<std::string, Texture2D*> textures_;
};

} // namespace engine
