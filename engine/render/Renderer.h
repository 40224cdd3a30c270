#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/GraphicsDevice.h"

#include <array>
#include <cstdint>

namespace engine {

class DrawRecording;
class Texture2D;

// Whether quads sent again exactly as before were all pixel-exact, and for what pixel and
// texel sizes that was worked out, so that a still subtree's quads are judged once.
struct QuadExactness {
    float pixelsPerPointX = 0.0f;
    float pixelsPerPointY = 0.0f;
    float texelsWide = 0.0f;
    float texelsHigh = 0.0f;
    bool exact = false;
};

// Collects sprite quads into batches (one draw call per run of equal texture and blend) and
// gives direct drawing (terrain meshes, lines) a flushed device to draw on. Nothing here
// allocates after construction.
class Renderer {
public:
    explicit Renderer(GraphicsDevice& device);

    GraphicsDevice& device() { return device_; }

    // Starts a frame on the viewport (letterboxed) with the logical size as projection;
    // clears the whole frame to black first.
    void beginFrame(const Rect& viewportPixels, Size logicalSize);
    void endFrame();
    // What the last completed frame cost on the device.
    const DeviceStats& lastFrameStats() const { return lastFrame_; }
    // The logical screen of the current frame, in points (everywhere while recording).
    const Rect& screen() const { return screen_; }
    // Whether a box, under transform t, lies wholly outside the logical screen.
    bool isOffScreen(const AffineTransform& t, const Rect& box) const;
    // Pixels per point of the current frame (line widths are given in points).
    float pixelsPerPoint() const { return pixelsPerPoint_; }

    // A textured quad: corners bottom-left, bottom-right, top-left, top-right, already in
    // world (logical screen) space; uv rectangle in texture coordinates (origin top-left of
    // the image, v down). A null texture draws the colour alone. Quads wholly outside the
    // logical screen are dropped.
    void drawQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const Rect& uv, Color4B color,
                  BlendMode blend);
    // The same for a box under transform t (cheaper: corners from two edge vectors).
    void drawQuad(const Texture2D* texture, const AffineTransform& t, const Rect& box, const Rect& uv, Color4B color,
                  BlendMode blend);
    // Quads of one texture whose vertices are ready: four each, in world space, corners and
    // uv as the quads above make them. None is culled, so a caller keeping the vertices of
    // a still node sends them again as they are.
    void drawQuads(const Texture2D* texture, const Vertex* vertices, int quadCount, BlendMode blend);
    // The same for quads sent as they were the last time, with what was known of them then.
    void drawQuads(const Texture2D* texture, const Vertex* vertices, int quadCount, BlendMode blend,
                   QuadExactness& known);
    // Room at the end of the batch for count quads (at most kMaxQuads) of one texture, to
    // be written in place as writeQuad writes them, for callers making dozens of quads a
    // frame; then commitQuads with as many as were written. None is culled.
    Vertex* reserveQuads(const Texture2D* texture, int count, BlendMode blend);
    void commitQuads(int count);
    // The four vertices of a quad as the batch holds them: corners bottom-left, bottom-right,
    // top-left, top-right; for a box under t, from two edge vectors.
    static void writeQuad(Vertex* out, const std::array<Vec2, 4>& corners, const Rect& uv, Color4B color);
    static void writeQuad(Vertex* out, const AffineTransform& t, const Rect& box, const Rect& uv, Color4B color);
    // The same quads in the space of t, which the device applies (they leave the batch).
    void drawQuads(const AffineTransform& t, const Texture2D* texture, const Vertex* vertices, int quadCount,
                   BlendMode blend);
    // While set, every quad is also kept in the recording, and any other drawing spoils it.
    // Nothing is culled meanwhile: screen() is everywhere, so that the recording can be sent
    // again wherever the subtree goes.
    void setRecording(DrawRecording* recording);
    DrawRecording* recording() const { return recording_; }
    // A solid rectangle under transform t.
    void drawSolidRect(const AffineTransform& t, const Rect& rect, Color4B color);
    // Lines in the space of t (points), width in points. strip: one open polyline through
    // the points; otherwise separate segments from pairs of points.
    void drawLines(const AffineTransform& t, const Vec2* points, int count, float width, Color4B color, bool strip);
    // Raw triangles for hand-built meshes: vertices in the space of t.
    void drawTriangles(const AffineTransform& t, const Texture2D* texture, const Vertex* vertices, int count,
                       Primitive primitive, BlendMode blend);
    // The same from separate position / texture-coordinate arrays with one colour.
    void drawMesh(const AffineTransform& t, const Texture2D* texture, const Vec2* positions, const Vec2* texCoords,
                  int count, Color4B color, BlendMode blend, Primitive primitive = Primitive::Triangles);

    // Sends the pending batch; called before any state change and at the end of the frame.
    void flush();

    static constexpr int kMaxQuads = 2048;

private:
    static constexpr Rect kEverywhere{-1e9f, -1e9f, 2e9f, 2e9f};
    // A box carried into the screen: a corner and the two edges leaving it.
    struct Box {
        Vec2 origin, across, up;
        static Box under(const AffineTransform& t, const Rect& box);
        std::array<Vec2, 4> corners() const { return {origin, origin + across, origin + up, origin + across + up}; }
    };
    bool outsideScreen(const Box& box) const;
    // Adds a quad to the batch, flushing first when its texture or blend differs.
    void appendQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const Rect& uv, Color4B color,
                    BlendMode blend);
    // Makes the batch take quads of this texture and blend, with room for count more.
    void startRun(const Texture2D* texture, BlendMode blend, int count = 1);
    // Direct drawing leaves the batch: what is pending goes first and the device takes t.
    // False when there is nothing to draw; a recording in progress cannot keep it either way.
    bool startDirect(const AffineTransform& t, const Texture2D* texture, int count, unsigned& textureId);
    void setModelView(const AffineTransform& t);
    void resetModelView();
    // The texture's device id, with texture coordinates scaled to the part its image fills.
    unsigned useTexture(const Texture2D* texture);
    // Copies ready quads into the batch; knownExact, when given, says whether all are exact.
    void copyQuads(const Texture2D* texture, const Vertex* vertices, int quadCount, BlendMode blend,
                   const bool* knownExact);
    // Keeps batchExact_ for quads just added to the batch.
    void noteExactness(const Vertex* quads, int quadCount);
    // Whether an upright quad puts each texel of a texture of that size on exactly one
    // pixel, texel edges on pixel edges, where nearest and linear sampling read the same.
    bool isPixelExact(const Vertex* quad, float texelsWide, float texelsHigh) const;

    GraphicsDevice& device_;
    std::array<Vertex, kMaxQuads * 4> batch_{};
    int batchQuads_ = 0;
    const Texture2D* batchTextureObject_ = nullptr;
    unsigned batchTexture_ = 0;
    float batchMaxS_ = 1.0f;
    float batchMaxT_ = 1.0f;
    BlendMode batchBlend_ = BlendMode::Normal;
    // Every quad of the batch so far is pixel-exact, and its texture filters linearly.
    bool batchExact_ = false;
    float batchTexelsWide_ = 1.0f;
    float batchTexelsHigh_ = 1.0f;
    bool modelViewIsIdentity_ = true;
    float pixelsPerPoint_ = 1.0f;
    float pixelsPerPointY_ = 1.0f;
    // Only a device that samples in software gains from pixel-exact draws; elsewhere the
    // quads are not judged at all.
    bool judgeExactness_ = false;
    // Until the first frame says otherwise, nothing is off the screen.
    DrawRecording* recording_ = nullptr;
    Rect screen_{kEverywhere};
    Rect screenBeforeRecording_;
    DeviceStats frameStart_;
    DeviceStats lastFrame_;
};

} // namespace engine
