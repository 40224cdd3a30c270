#pragma once

#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace engine {
class Texture2D;
}

// A simple polygon filled with a repeating texture, optionally edged with the snow strip.
// Points are in pixels of the parent's space; it is triangulated once, when the points are
// set, and drawn from the stored arrays.
class PRFilledPolygon : public engine::Node {
public:
    struct BlendFunc {
        std::uint32_t source;
        std::uint32_t destination;
    };
    // GL_ONE, GL_ONE_MINUS_SRC_ALPHA.
    static constexpr BlendFunc kDefaultBlend{1, 0x0303};

    static PRFilledPolygon* create();
    ~PRFilledPolygon() override;

    bool initWithPoints(const engine::Vec2* points, int count, engine::Texture2D* texture);
    void setPoints(const engine::Vec2* points, int count);
    void setTexture(engine::Texture2D* texture);
    void calculateTextureCoordinates();
    void updateBlendFunc() { blendFunc = kDefaultBlend; }
    void setBlendFunc(BlendFunc pair) { blendFunc = pair; }
    void setBorderEnabled(bool enabled) { borderEnabled = enabled; }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& worldTransform, float opacity) override;
    void prepareImages() override;

    int triangleVertexCount = 0;
    engine::Texture2D* fillTexture = nullptr;
    BlendFunc blendFunc{kDefaultBlend};
    std::vector<engine::Vec2> triangleVertices;
    std::vector<engine::Vec2> triangleTexCoords;
    int polyBorderVertexCount = 0;
    std::vector<engine::Vec2> polyBorderVertices;
    std::vector<engine::Vec2> polyBorderTexCoords;
    engine::Texture2D* borderTexture = nullptr;
    bool borderEnabled = false;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    PRFilledPolygon() = default;
    std::vector<engine::Vec2> triangulateVertices(const engine::Vec2* points, int count);
    void buildBorder(const engine::Vec2* points, int count);
    void measureBounds();

    // Pixels, around the fill and its strip: a module off the screen is not sent to the device.
    engine::Rect bounds;
};
