#pragma once

#include "engine/base/Geometry.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

// A picture that lives inside a larger texture: its rectangle there, in points, origin
// top-left.
struct SpriteFrame {
    Texture2D* texture = nullptr;
    Rect rect;
};

// Pictures packed into atlases, found by their own image names. Sprites made from an image
// name draw from its frame when one is registered, so sprites of one atlas batch into one
// draw call; without a frame they load the single image as before.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Loads the atlas image (the name plus .png) through the texture cache and registers
    // the frames its description (the name plus .atlas, beside the image in the same image
    // set) lists. A missing or broken atlas logs one line, registers nothing and returns
    // false.
    bool addAtlas(const std::string& name);

    // Null when no atlas holds the image.
    const SpriteFrame* frame(const std::string& image) const;
    std::size_t size() const { return frames_.size(); }
    void removeAll();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, SpriteFrame> frames_;
    // Each atlas texture once, held for as long as its frames are registered.
    std::vector<Texture2D*> textures_;
};

} // namespace engine
