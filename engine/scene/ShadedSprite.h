#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace engine {

class PlainRows;

// An opaque picture that is mostly a plain shading from top to bottom (a sky): wherever it is
// drawn upright and wholly opaque, its plain parts are filled as colour-shaded bands and only
// its pictures are sampled from the texture, which a software rasteriser does far cheaper;
// elsewhere, and for an image without plain rows, it draws as any sprite.
class ShadedSprite : public Sprite {
public:
    // Opaque from the start.
    static ShadedSprite* create(const std::string& file);

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;

protected:
    ShadedSprite() = default;

private:
    // The bands' and pictures' quads, worked out again only when what places them changes
    // (the backdrop cuts the sky's foot in steps, not every frame).
    void writeQuads(Renderer& renderer, const AffineTransform& t);
    struct Placing {
        AffineTransform transform;
        Rect pixels;
        Rect screen;
        Color3B tint;
        bool operator==(const Placing&) const = default;
    };
    Placing placed_;
    const PlainRows* placedFrom_ = nullptr;
    std::vector<Vertex> bands_;
    std::vector<Vertex> pictures_;
    // Whether the pictures' quads put each texel on one pixel, judged once per rebuild.
    QuadExactness picturesExact_;
};

} // namespace engine
