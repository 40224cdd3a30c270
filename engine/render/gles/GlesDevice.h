#pragma once

#include "engine/render/GraphicsDevice.h"

#include <array>
#include <cstdint>

namespace engine {

// OpenGL ES 1.1 on the current context: client-side arrays, RGBA textures, quads drawn as
// indexed triangles (GLES has no GL_QUADS). Redundant texture binds and blend changes are
// skipped.
class GlesDevice : public GraphicsDevice {
public:
    GlesDevice();

    unsigned createTexture(int width, int height, const std::uint8_t* rgba) override;
    void updateTexture(unsigned id, int width, int height, const std::uint8_t* rgba) override;
    void deleteTexture(unsigned id) override;
    void setTexParams(unsigned id, const TexParams& params) override;
    NpotSupport npotSupport() override;
    bool samplesInSoftware() override;

    void setViewport(int x, int y, int width, int height) override;
    void setProjection(float width, float height) override;
    void setModelView(const AffineTransform& t) override;
    void clear(float r, float g, float b, float a) override;
    void setLineWidth(float width) override;
    void setTexCoordScale(float s, float t) override;

    void draw(Primitive primitive, unsigned texture, BlendMode blend, const Vertex* vertices, int count) override;
    void drawQuads(unsigned texture, BlendMode blend, const Vertex* vertices, int quadCount) override;
    void drawMesh(Primitive primitive, unsigned texture, BlendMode blend, const Vec2* positions, const Vec2* texCoords,
                  int count, Color4B color) override;

    bool readPixels(int x, int y, int width, int height, std::uint8_t* rgba) override;
    void restoreDefaults() override;

    static constexpr int kMaxQuads = 4096;

private:
    void bindTexture(unsigned texture);
    void bindForUpload(unsigned id);
    void applyBlend(BlendMode blend);
    void useInterleaved(const Vertex* vertices, bool textured);

    std::array<std::uint16_t, kMaxQuads * 6> quadIndices_{};
    unsigned boundTexture_ = ~0u;
    int blend_ = -1;
    int textureEnabled_ = -1;
    bool colorArray_ = true;
    float lineWidth_ = 1.0f;
    float texCoordScaleS_ = 1.0f;
    float texCoordScaleT_ = 1.0f;
    // Read from the extension string the first time a context is asked.
    bool npotKnown_ = false;
    // -1 until the context's renderer has been asked.
    int software_ = -1;
    NpotSupport npot_ = NpotSupport::None;
};

} // namespace engine
