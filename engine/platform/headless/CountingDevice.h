#pragma once

#include "engine/render/GraphicsDevice.h"

#include <array>

namespace engine {

// A device without a GPU: it counts draw calls, vertices and texture uploads and remembers
// the last few draws, so tests and benchmarks can see how the renderer batches. It takes
// textures of any size unless told to be as strict as plain OpenGL ES 1.1. Asked to, it also
// adds up the screen pixels its triangles cover, so benchmarks can measure overdraw.
class CountingDevice : public GraphicsDevice {
public:
    struct DrawRecord {
        Primitive primitive = Primitive::Triangles;
        unsigned texture = 0;
        BlendMode blend = BlendMode::Normal;
        int vertexCount = 0;
        float texCoordScaleS = 1.0f;
        float texCoordScaleT = 1.0f;
    };
    static constexpr int kRecordedDraws = 64;

    unsigned createTexture(int width, int height, const std::uint8_t* rgba) override;
    void updateTexture(unsigned id, int width, int height, const std::uint8_t* rgba) override;
    void deleteTexture(unsigned id) override;
    void setTexParams(unsigned id, const TexParams& params) override;
    NpotSupport npotSupport() override { return npot_; }
    void setNpotSupport(NpotSupport support) { npot_ = support; }
    // Off by default, like a GPU; tests of the renderer's choice of filter turn it on.
    bool samplesInSoftware() override { return softwareSampling_; }
    void setSamplesInSoftware(bool on) { softwareSampling_ = on; }

    void setViewport(int x, int y, int width, int height) override;
    void setProjection(float width, float height) override;
    void setModelView(const AffineTransform& t) override { modelView_ = t; }
    void clear(float r, float g, float b, float a) override;
    void setLineWidth(float width) override { lineWidth_ = width; }
    void setTexCoordScale(float s, float t) override
    {
        texCoordScaleS_ = s;
        texCoordScaleT_ = t;
    }

    void draw(Primitive primitive, unsigned texture, BlendMode blend, const Vertex* vertices, int count) override;
    void drawQuads(unsigned texture, BlendMode blend, const Vertex* vertices, int quadCount) override;
    void drawMesh(Primitive primitive, unsigned texture, BlendMode blend, const Vec2* positions, const Vec2* texCoords,
                  int count, Color4B color) override;

    bool readPixels(int x, int y, int width, int height, std::uint8_t* rgba) override;
    void restoreDefaults() override { ++defaultsRestored_; }

    // Off by default: working out the areas costs more than the rest of a draw.
    void setFillCounting(bool on) { countFill_ = on; }

    // Textures created and not yet deleted.
    unsigned liveTextures() const { return liveTextures_; }
    // Parameters last set on a texture id (defaults for an unknown id).
    TexParams texParamsOf(unsigned id) const;
    // How often parameters were set on any texture.
    unsigned texParamChanges() const { return texParamChanges_; }
    // Pixel size of the last image sent to a texture id (0 x 0 for an unknown id).
    Size uploadedSizeOf(unsigned id) const;
    float lineWidth() const { return lineWidth_; }
    unsigned clears() const { return clears_; }
    unsigned defaultsRestored() const { return defaultsRestored_; }
    Rect viewport() const { return viewport_; }
    Size projection() const { return projection_; }
    // The draws since the last resetStats(), oldest first, at most kRecordedDraws of them.
    int recordedDraws() const
    {
        return static_cast<int>(stats_.drawCalls < kRecordedDraws ? stats_.drawCalls : kRecordedDraws);
    }
    const DrawRecord& recordedDraw(int i) const { return records_[static_cast<std::size_t>(i)]; }

private:
    void record(Primitive primitive, unsigned texture, BlendMode blend, int count);
    void fillTriangle(BlendMode blend, Vec2 a, Vec2 b, Vec2 c);
    template <class Position>
    void fill(Primitive primitive, BlendMode blend, int count, Position at);

    struct TrackedTexture {
        TexParams params;
        Size uploaded;
    };
    static constexpr int kTrackedTextures = 4096;
    unsigned nextId_ = 1;
    unsigned liveTextures_ = 0;
    std::array<TrackedTexture, kTrackedTextures> textures_{};
    NpotSupport npot_ = NpotSupport::Full;
    float texCoordScaleS_ = 1.0f;
    float texCoordScaleT_ = 1.0f;
    std::array<DrawRecord, kRecordedDraws> records_{};
    float lineWidth_ = 1.0f;
    unsigned clears_ = 0;
    unsigned texParamChanges_ = 0;
    unsigned defaultsRestored_ = 0;
    Rect viewport_;
    Size projection_;
    AffineTransform modelView_ = AffineTransform::identity();
    bool countFill_ = false;
    bool softwareSampling_ = false;
};

} // namespace engine
