#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>

namespace engine {

// The GL facade: the few OpenGL ES 1.1 operations the engine needs. GlesDevice issues real
// GLES 1.1 calls; CountingDevice (headless) only counts them, so tests and benchmarks can
// measure draw calls without a GPU.
enum class BlendMode : std::uint8_t { Normal, Additive, Opaque };
enum class TextureFilter : std::uint8_t { Nearest, Linear };
enum class TextureWrap : std::uint8_t { ClampToEdge, Repeat };
enum class Primitive : std::uint8_t { Triangles, TriangleStrip, Lines, LineStrip };

struct TexParams {
    TextureFilter minFilter = TextureFilter::Linear;
    TextureFilter magFilter = TextureFilter::Linear;
    TextureWrap wrapS = TextureWrap::ClampToEdge;
    TextureWrap wrapT = TextureWrap::ClampToEdge;
    constexpr bool operator==(const TexParams&) const = default;
};

// One interleaved vertex: position in the current model-view space, texture coordinate,
// colour (premultiplied is not assumed; blending uses straight alpha).
struct Vertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
};

struct DeviceStats {
    unsigned drawCalls = 0;
    unsigned textureUploads = 0;
    unsigned vertices = 0;
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    // Texture objects; ids are the device's own (0 = none).
    virtual unsigned createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void updateTexture(unsigned id, int width, int height, const std::uint8_t* rgba) = 0;
    virtual void deleteTexture(unsigned id) = 0;
    virtual void setTexParams(unsigned id, const TexParams& params) = 0;

    // Frame state.
    virtual void setViewport(int x, int y, int width, int height) = 0;
    // Orthographic projection of the logical screen (points), origin bottom-left.
    virtual void setProjection(float width, float height) = 0;
    virtual void setModelView(const AffineTransform& t) = 0;
    virtual void clear(float r, float g, float b, float a) = 0;
    virtual void setLineWidth(float width) = 0;

    // texture 0 draws untextured (colour only).
    virtual void draw(Primitive primitive, unsigned texture, BlendMode blend, const Vertex* vertices,
                      int count) = 0;

    // Reads the back buffer (RGBA, bottom row first). Returns false if the device cannot.
    virtual bool readPixels(int x, int y, int width, int height, std::uint8_t* rgba) = 0;

    // Re-applies the default GL state (after the context was lost and re-created).
    virtual void restoreDefaults() = 0;

    DeviceStats& stats() { return stats_; }
    void resetStats() { stats_ = {}; }

protected:
    DeviceStats stats_;
};

} // namespace engine
