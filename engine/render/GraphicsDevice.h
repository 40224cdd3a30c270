#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>

namespace engine {

// The GL facade: the few OpenGL ES 1.1 operations the engine needs. GlesDevice issues real
// GLES 1.1 calls; CountingDevice (headless) only counts them, so tests and benchmarks can
// measure draw calls without a GPU.
//
// Normal: SRC_ALPHA / ONE_MINUS_SRC_ALPHA; Additive: SRC_ALPHA / ONE;
// Premultiplied: ONE / ONE_MINUS_SRC_ALPHA; Opaque: blending off.
enum class BlendMode : std::uint8_t { Normal, Additive, Premultiplied, Opaque };
enum class TextureFilter : std::uint8_t { Nearest, Linear };
enum class TextureWrap : std::uint8_t { ClampToEdge, Repeat };
enum class Primitive : std::uint8_t { Triangles, TriangleStrip, Lines, LineStrip };
// Which textures whose sides are not powers of two the device takes: strict OpenGL ES 1.1
// none, GL_APPLE_texture_2D_limited_npot only clamped ones, GL_OES_texture_npot all.
enum class NpotSupport : std::uint8_t { None, ClampOnly, Full };

struct TexParams {
    TextureFilter minFilter = TextureFilter::Linear;
    TextureFilter magFilter = TextureFilter::Linear;
    TextureWrap wrapS = TextureWrap::ClampToEdge;
    TextureWrap wrapT = TextureWrap::ClampToEdge;
    constexpr bool operator==(const TexParams&) const = default;
};

// One interleaved vertex: position in the current model-view space, texture coordinate,
// colour (straight alpha).
struct Vertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
};

struct DeviceStats {
    unsigned drawCalls = 0;
    unsigned textureUploads = 0;
    unsigned vertices = 0;
    // Pixels the draws covered (overdraw included), and those of them drawn with blending
    // on; only a device that is asked to counts them.
    double pixelsFilled = 0.0;
    double pixelsBlended = 0.0;
};

class GraphicsDevice {
public:
    GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;
    virtual ~GraphicsDevice() = default;

    // Unique per device object ever made: textures use it to notice that the id they hold
    // belongs to a device that is gone.
    unsigned serial() const { return serial_; }

    // Texture objects; ids are the device's own (0 = none). Pixels are RGBA, top row first.
    virtual unsigned createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void updateTexture(unsigned id, int width, int height, const std::uint8_t* rgba) = 0;
    virtual void deleteTexture(unsigned id) = 0;
    virtual void setTexParams(unsigned id, const TexParams& params) = 0;
    // Asked of the current context; textures the device cannot take arrive padded to
    // power-of-two sides.
    virtual NpotSupport npotSupport() = 0;
    // Whether textures are sampled on the CPU (a software rasteriser), where a nearest fetch
    // costs a fraction of a linear one: only then does the renderer look for draws that may
    // sample nearest for the same picture. Asked of the current context.
    virtual bool samplesInSoftware() = 0;

    // Frame state.
    virtual void setViewport(int x, int y, int width, int height) = 0;
    // Orthographic projection of the logical screen (points), origin bottom-left.
    virtual void setProjection(float width, float height) = 0;
    virtual void setModelView(const AffineTransform& t) = 0;
    virtual void clear(float r, float g, float b, float a) = 0;
    virtual void setLineWidth(float width) = 0;
    // Texture coordinates are multiplied by (s, t) before sampling, so that coordinates of
    // an image reach only the part of a padded texture the image fills.
    virtual void setTexCoordScale(float s, float t) = 0;

    // texture 0 draws untextured (colour only).
    virtual void draw(Primitive primitive, unsigned texture, BlendMode blend, const Vertex* vertices, int count) = 0;
    // quadCount quads of four vertices each (bottom-left, bottom-right, top-left, top-right),
    // in one call.
    virtual void drawQuads(unsigned texture, BlendMode blend, const Vertex* vertices, int quadCount) = 0;
    // Separate position and texture-coordinate arrays with one colour for every vertex (the
    // layout of hand-built meshes); texCoords may be null when texture is 0.
    virtual void drawMesh(Primitive primitive, unsigned texture, BlendMode blend, const Vec2* positions,
                          const Vec2* texCoords, int count, Color4B color) = 0;

    // Reads the back buffer (RGBA, bottom row first). Returns false if the device cannot.
    virtual bool readPixels(int x, int y, int width, int height, std::uint8_t* rgba) = 0;

    // Re-applies the default GL state (after the context was lost and re-created).
    virtual void restoreDefaults() = 0;

    DeviceStats& stats() { return stats_; }
    const DeviceStats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }

protected:
    DeviceStats stats_;

private:
    unsigned serial_;
};

} // namespace engine
