#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/GraphicsDevice.h"

#include <array>
#include <cstdint>

namespace engine {

class Texture2D;

// Collects sprite quads into batches (one draw call per run of equal texture and blend) and
// gives direct drawing (terrain meshes, lines) a flushed device to draw on.
class Renderer {
public:
    explicit Renderer(GraphicsDevice& device);

    GraphicsDevice& device() { return device_; }

    void beginFrame();
    void endFrame();

    // A textured quad: corners bottom-left, bottom-right, top-left, top-right, already in
    // world (logical screen) space; uv rectangle in texture coordinates.
    void drawQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const Rect& uv,
                  Color4B color, BlendMode blend);
    // A solid rectangle under transform t.
    void drawSolidRect(const AffineTransform& t, const Rect& rect, Color4B color);
    // Lines in the space of t (points), width in points.
    void drawLines(const AffineTransform& t, const Vec2* points, int count, float width, Color4B color,
                   bool strip);
    // Raw triangles for hand-built meshes: vertices in the space of t.
    void drawTriangles(const AffineTransform& t, const Texture2D* texture, const Vertex* vertices, int count,
                       Primitive primitive, BlendMode blend);

    // Sends the pending batch; called before any state change and at the end of the frame.
    void flush();

private:
    static constexpr int kMaxQuads = 2048;
    GraphicsDevice& device_;
    std::array<Vertex, kMaxQuads * 6> batch_{};
    int batchCount_ = 0;
    unsigned batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Normal;
};

} // namespace engine
