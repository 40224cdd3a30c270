/*
 * Collects quads in one vertex array and sends them to the device together for as long as texture,
 * blend mode and room allow. Between beginFrame and endFrame, startRun decides whether the next
 * quads join the pending batch or flush it first. Batched vertices are already in logical points
 * and are drawn under the identity model view; meshes, lines and transformed quad arrays flush the
 * batch and go to the device directly with their own transform. On devices that sample in
 * software, each batch also tracks whether all its quads map texels exactly onto pixels, and
 * passes that to the texture when it is drawn. An active recording receives the batched quads as
 * well, and is spoiled by the direct draws.
 */
#include "engine/render/Renderer.h"

#include "engine/render/DrawRecording.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Far below what moves a sample point by a step of the rasteriser's texel weights, far
// above float rounding at a few thousand pixels.
constexpr float kExactSlack = 1.0f / 1024.0f;

// One axis of a quad, pixels p0..p1 showing texels t0..t1: as many texels as pixels, and
// whole texels starting on whole pixels (either way round).
bool axisIsExact(float p0, float p1, float t0, float t1)
{
    const float pixels = p1 - p0, texels = t1 - t0;
    if (std::abs(std::abs(texels) - std::abs(pixels)) > kExactSlack)
        return false;
    // When texels and pixels run the same way, t - p is constant along the axis; when they run
    // opposite ways, t + p is. Pixels 10 to 42 showing texels 0 to 32 give -10, and showing 32 to
    // 0 give 42, both whole. A start at pixel 10.5 gives -10.5 and fails. A NaN fails the negated
    // comparison below.
    const float offset = (texels < 0) == (pixels < 0) ? t0 - p0 : t0 + p0;
    // Beyond a few million pixels a float has no fraction worth judging; below, truncating
    // to an integer is one instruction where rounding would be a library call.
    if (!(std::abs(offset) < 4194304.0f))
        return false;
    // Truncation leaves a value just under a whole number with a fraction near 1, so both ends of
    // the range count as whole.
    const float fraction = std::abs(offset - static_cast<float>(static_cast<int>(offset)));
    return fraction <= kExactSlack || fraction >= 1.0f - kExactSlack;
}

// Device counts keep running across frames; endFrame subtracts beginFrame's snapshot to get one
// frame's share.
DeviceStats operator-(const DeviceStats& a, const DeviceStats& b)
{
    return {a.drawCalls - b.drawCalls, a.textureUploads - b.textureUploads, a.vertices - b.vertices,
            a.pixelsFilled - b.pixelsFilled, a.pixelsBlended - b.pixelsBlended};
}

} // namespace

Renderer::Renderer(GraphicsDevice& device) : device_(device) {}

void Renderer::beginFrame(const Rect& viewportPixels, Size logicalSize)
{
    // Taken before the clear, so whatever the device counts for it belongs to this frame.
    frameStart_ = device_.stats();
    batchQuads_ = 0;
    screen_ = Rect(Vec2(), logicalSize);
    // A viewport 1280 pixels wide over 640 points gives 2. An empty logical size falls back to 1
    // instead of dividing by zero.
    pixelsPerPoint_ = logicalSize.width > 0 ? viewportPixels.size.width / logicalSize.width : 1.0f;
    pixelsPerPointY_ = logicalSize.height > 0 ? viewportPixels.size.height / logicalSize.height : 1.0f;
    judgeExactness_ = device_.samplesInSoftware();
    // Clear the whole frame first so letterbox bars are black, then narrow to the viewport.
    device_.clear(0, 0, 0, 1);
    device_.setViewport(static_cast<int>(viewportPixels.origin.x), static_cast<int>(viewportPixels.origin.y),
                        static_cast<int>(viewportPixels.size.width), static_cast<int>(viewportPixels.size.height));
    device_.setProjection(logicalSize.width, logicalSize.height);
    device_.setModelView(AffineTransform::identity());
    // Must agree with the transform just set, because resetModelView trusts this flag and skips
    // the device call.
    modelViewIsIdentity_ = true;
}

void Renderer::endFrame()
{
    // The last batch has to reach the device before its counts are read, or its draw would be
    // missing from lastFrame_.
    flush();
    lastFrame_ = device_.stats() - frameStart_;
}

void Renderer::flush()
{
    if (batchQuads_ == 0)
        return;
    // A direct draw may have left its own transform on the device, which would move the batched
    // vertices a second time.
    resetModelView();
    // Coordinate scale and sampling mode are set at draw time: direct draws may have changed the
    // scale since, and exactness is known only once the last quad is in. The texture object is
    // therefore still used here, after the calls that added its quads.
    if (batchTexture_ != 0 && batchTextureObject_) {
        device_.setTexCoordScale(batchMaxS_, batchMaxT_);
        batchTextureObject_->sampleFor(batchExact_);
    }
    device_.drawQuads(batchTexture_, batchBlend_, batch_.data(), batchQuads_);
    batchQuads_ = 0;
}

void Renderer::setModelView(const AffineTransform& t)
{
    device_.setModelView(t);
    modelViewIsIdentity_ = false;
}

// Sends the identity only after a direct draw has changed the transform, so consecutive batches
// cost no extra device call.
void Renderer::resetModelView()
{
    if (modelViewIsIdentity_)
        return;
    device_.setModelView(AffineTransform::identity());
    modelViewIsIdentity_ = true;
}

// Prepares a texture for a direct draw. Quads drawn under a transform of their own are not judged
// for exactness, so the texture is told false.
unsigned Renderer::useTexture(const Texture2D* texture)
{
    if (!texture)
        return 0;
    const unsigned id = texture->name();
    device_.setTexCoordScale(texture->maxS(), texture->maxT());
    texture->sampleFor(false);
    return id;
}

bool Renderer::isPixelExact(const Vertex* q, float texelsWide, float texelsHigh) const
{
    // Exact comparisons are meant here: a rotated or skewed quad, or one whose texture coordinates
    // are turned, fails at once. Corners 0 and 1 share one horizontal edge, 2 and 3 the other.
    const bool upright = q[0].y == q[1].y && q[0].x == q[2].x && q[3].x == q[1].x && q[3].y == q[2].y &&
                         q[0].u == q[2].u && q[1].u == q[3].u && q[0].v == q[1].v && q[2].v == q[3].v;
    // Positions are scaled from points to pixels first: at 2 pixels per point, 16 points must show
    // 32 texels. In quads from writeQuad, v falls as y rises, which axisIsExact handles as its
    // opposite-direction case.
    return upright &&
           axisIsExact(q[0].x * pixelsPerPoint_, q[1].x * pixelsPerPoint_, q[0].u * texelsWide, q[1].u * texelsWide) &&
           axisIsExact(q[0].y * pixelsPerPointY_, q[2].y * pixelsPerPointY_, q[0].v * texelsHigh, q[2].v * texelsHigh);
}

void Renderer::noteExactness(const Vertex* quads, int quadCount)
{
    // One inexact quad settles it for the whole batch, so judging stops there until a new batch
    // starts. With judging off, batchExact_ is already false and the loop never runs.
    for (int i = 0; batchExact_ && i < quadCount; ++i)
        batchExact_ = isPixelExact(quads + static_cast<std::ptrdiff_t>(i) * 4, batchTexelsWide_, batchTexelsHigh_);
}

Renderer::Box Renderer::Box::under(const AffineTransform& t, const Rect& box)
{
    // The edges are directions, so only the linear part of the transform applies to them; the
    // translation enters through the origin alone.
    return {t.apply(box.origin), Vec2(t.a * box.size.width, t.b * box.size.width),
            Vec2(t.c * box.size.height, t.d * box.size.height)};
}

bool Renderer::outsideScreen(const Box& b) const
{
    // The exact bounds of a parallelogram: its centre and half extents.
    const float halfX = 0.5f * (std::abs(b.across.x) + std::abs(b.up.x));
    const float halfY = 0.5f * (std::abs(b.across.y) + std::abs(b.up.y));
    // With across (30, 40) and up (-40, 30) from x = 0, the centre is -5 and the half extent 35,
    // giving -40 to 30, just what the four corners span. A box that only touches the screen's edge
    // counts as inside.
    const float centreX = b.origin.x + 0.5f * (b.across.x + b.up.x);
    const float centreY = b.origin.y + 0.5f * (b.across.y + b.up.y);
    return centreX + halfX < screen_.minX() || centreX - halfX > screen_.maxX() || centreY + halfY < screen_.minY() ||
           centreY - halfY > screen_.maxY();
}

bool Renderer::isOffScreen(const AffineTransform& t, const Rect& box) const
{
    return outsideScreen(Box::under(t, box));
}

void Renderer::startRun(const Texture2D* texture, BlendMode blend, int count)
{
    // A flush frees at most kMaxQuads places, so count must not exceed that.
    const bool fits = batchQuads_ + count <= kMaxQuads;
    // A run of quads of one texture asks it for its device name once.
    if (batchQuads_ > 0 && texture == batchTextureObject_ && blend == batchBlend_ && fits)
        return;
    // Different texture objects with the same device name can still share a batch, so the names
    // are compared before flushing.
    const unsigned id = texture ? texture->name() : 0;
    if (batchQuads_ > 0 && (id != batchTexture_ || blend != batchBlend_ || !fits))
        flush();
    batchTextureObject_ = texture;
    batchTexture_ = id;
    batchBlend_ = blend;
    if (texture) {
        batchMaxS_ = texture->maxS();
        batchMaxT_ = texture->maxT();
    }
    // Only an empty batch starts out as exact; later runs joining it can turn the flag off but not
    // on again. Untextured quads and textures without linear filtering are not judged at all.
    if (batchQuads_ == 0) {
        // Texture coordinates are in the image, whatever padding the device texture has.
        batchExact_ = judgeExactness_ && id != 0 && texture->filtersLinearly();
        if (batchExact_) {
            batchTexelsWide_ = static_cast<float>(texture->pixelsWide());
            batchTexelsHigh_ = static_cast<float>(texture->pixelsHigh());
        }
    }
}

void Renderer::drawQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const Rect& uv, Color4B color,
                        BlendMode blend)
{
    // Quads wholly off the screen (roadside dressing far behind or ahead) cost nothing.
    const Vec2 &p0 = corners[0], &p1 = corners[1], &p2 = corners[2], &p3 = corners[3];
    // The corners may be any four points, so the bounds come from all of them, where the transform
    // overload can work from a Box.
    const float minX = std::min(std::min(p0.x, p1.x), std::min(p2.x, p3.x));
    const float maxX = std::max(std::max(p0.x, p1.x), std::max(p2.x, p3.x));
    const float minY = std::min(std::min(p0.y, p1.y), std::min(p2.y, p3.y));
    const float maxY = std::max(std::max(p0.y, p1.y), std::max(p2.y, p3.y));
    if (maxX < screen_.minX() || minX > screen_.maxX() || maxY < screen_.minY() || minY > screen_.maxY())
        return;
    appendQuad(texture, corners, uv, color, blend);
}

void Renderer::drawQuad(const Texture2D* texture, const AffineTransform& t, const Rect& box, const Rect& uv,
                        Color4B color, BlendMode blend)
{
    // Two edge vectors instead of four full transforms.
    const Box b = Box::under(t, box);
    if (outsideScreen(b))
        return;
    appendQuad(texture, b.corners(), uv, color, blend);
}

void Renderer::writeQuad(Vertex* out, const std::array<Vec2, 4>& corners, const Rect& uv, Color4B color)
{
    // uv origin is the image's top-left, so the quad's bottom corners take the rect's max v.
    const float u0 = uv.minX(), u1 = uv.maxX(), vTop = uv.minY(), vBottom = uv.maxY();
    // Corners come as bottom-left, bottom-right, top-left, top-right, the order isPixelExact also
    // reads. A uv rectangle from (0.25, 0) with size 0.5 x 1 gives u 0.25 and 0.75, and v 1 for
    // the first two corners.
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i)
        out[i] = {corners[i].x, corners[i].y, us[i], vs[i], color.r, color.g, color.b, color.a};
}

void Renderer::writeQuad(Vertex* out, const AffineTransform& t, const Rect& box, const Rect& uv, Color4B color)
{
    writeQuad(out, Box::under(t, box).corners(), uv, color);
}

void Renderer::appendQuad(const Texture2D* texture, const std::array<Vec2, 4>& corners, const Rect& uv, Color4B color,
                          BlendMode blend)
{
    // Has to come before the write position is worked out, since a flush moves it back to the
    // start of the array.
    startRun(texture, blend);
    Vertex* out = &batch_[static_cast<std::size_t>(batchQuads_) * 4];
    writeQuad(out, corners, uv, color);
    noteExactness(out, 1);
    ++batchQuads_;
    if (recording_)
        recording_->addQuads(texture, blend, out, 1);
}

// Lets the caller write vertices straight into the batch. They do not count until commitQuads, so
// any other draw in between would write over them or flush without them. There is no screen test
// on this path.
Vertex* Renderer::reserveQuads(const Texture2D* texture, int count, BlendMode blend)
{
    startRun(texture, blend, count);
    return &batch_[static_cast<std::size_t>(batchQuads_) * 4];
}

// Must follow the matching reserveQuads directly, with no more quads than were reserved; fewer are
// fine. Texture and blend mode are those startRun stored for the reservation.
void Renderer::commitQuads(int count)
{
    const Vertex* written = &batch_[static_cast<std::size_t>(batchQuads_) * 4];
    noteExactness(written, count);
    batchQuads_ += count;
    if (recording_)
        recording_->addQuads(batchTextureObject_, batchBlend_, written, count);
}

void Renderer::drawQuads(const Texture2D* texture, const Vertex* vertices, int quadCount, BlendMode blend)
{
    copyQuads(texture, vertices, quadCount, blend, nullptr);
}

void Renderer::drawQuads(const Texture2D* texture, const Vertex* vertices, int quadCount, BlendMode blend,
                         QuadExactness& known)
{
    if (!judgeExactness_) {
        copyQuads(texture, vertices, quadCount, blend, nullptr);
        return;
    }
    const float wide = texture ? static_cast<float>(texture->pixelsWide()) : 0.0f;
    const float high = texture ? static_cast<float>(texture->pixelsHigh()) : 0.0f;
    // The stored answer holds only for the scale and texture size it was worked out with, so a
    // change in either judges the quads again. The vertices are not compared: an answer kept from
    // other vertices would be reused as it is.
    if (known.pixelsPerPointX != pixelsPerPoint_ || known.pixelsPerPointY != pixelsPerPointY_ ||
        known.texelsWide != wide || known.texelsHigh != high) {
        // Starts as true only with a texture, so untextured quads skip the loop and stay inexact.
        known = {pixelsPerPoint_, pixelsPerPointY_, wide, high, texture != nullptr};
        for (int i = 0; known.exact && i < quadCount; ++i)
            known.exact = isPixelExact(vertices + static_cast<std::ptrdiff_t>(i) * 4, wide, high);
    }
    copyQuads(texture, vertices, quadCount, blend, &known.exact);
}

void Renderer::copyQuads(const Texture2D* texture, const Vertex* vertices, int quadCount, BlendMode blend,
                         const bool* knownExact)
{
    // The recording gets the run once and whole, before it is split to fit the batch.
    if (recording_)
        recording_->addQuads(texture, blend, vertices, quadCount);
    while (quadCount > 0) {
        startRun(texture, blend);
        // With 10 places left, the first 10 of 25 quads go in and the next startRun flushes the
        // full batch before the rest follow.
        const int n = std::min(quadCount, kMaxQuads - batchQuads_);
        Vertex* to = &batch_[static_cast<std::size_t>(batchQuads_) * 4];
        std::copy_n(vertices, n * 4, to);
        // The stored answer covers the whole run, so it holds for every part of it and spares
        // testing each quad again.
        if (knownExact)
            batchExact_ = batchExact_ && *knownExact;
        else
            noteExactness(to, n);
        batchQuads_ += n;
        vertices += n * 4;
        quadCount -= n;
    }
}

void Renderer::drawQuads(const AffineTransform& t, const Texture2D* texture, const Vertex* vertices, int quadCount,
                         BlendMode blend)
{
    unsigned id = 0;
    if (startDirect(t, texture, quadCount, id))
        device_.drawQuads(id, blend, vertices, quadCount);
}

bool Renderer::startDirect(const AffineTransform& t, const Texture2D* texture, int count, unsigned& textureId)
{
    // Direct draws are not captured, so a recording that meets one is marked as spoiled, even when
    // count turns out to be zero.
    if (recording_)
        recording_->spoil();
    if (count <= 0)
        return false;
    // Pending quads go first to keep the drawing order, and because flush changes the coordinate
    // scale and model view that the next two calls set. When the function returns false, textureId
    // is left untouched.
    flush();
    textureId = useTexture(texture);
    setModelView(t);
    return true;
}

void Renderer::setRecording(DrawRecording* recording)
{
    // The screen is saved only when recording begins, so swapping one recording for another does
    // not save kEverywhere as the real screen. While recording, drawQuad and isOffScreen test
    // against kEverywhere.
    if (recording && !recording_) {
        screenBeforeRecording_ = screen_;
        screen_ = kEverywhere;
    } else if (!recording && recording_) {
        screen_ = screenBeforeRecording_;
    }
    recording_ = recording;
}

void Renderer::drawSolidRect(const AffineTransform& t, const Rect& rect, Color4B color)
{
    // Goes through the ordinary batch with no texture, so neighbouring solid rectangles can share
    // one draw call.
    drawQuad(nullptr, t, rect, Rect(0, 0, 1, 1), color, BlendMode::Normal);
}

void Renderer::drawLines(const AffineTransform& t, const Vec2* points, int count, float width, Color4B color,
                         bool strip)
{
    if (recording_)
        recording_->spoil();
    if (count < 2)
        return;
    flush();
    setModelView(t);
    // Line width is given in points and scaled by the horizontal factor alone.
    device_.setLineWidth(width * pixelsPerPoint_);
    // The batch array is empty after the flush and serves as scratch. A strip continues from
    // the last point of the previous chunk; separate segments keep their pairs whole.
    const int capacity = static_cast<int>(batch_.size());
    int start = 0;
    while (count - start >= 2) {
        const int n = std::min(capacity, count - start);
        // Clearing the lowest bit drops an unpaired point: 5 points of separate segments draw 4,
        // and the loop ends with 1 left.
        const int used = strip ? n : n & ~1;
        for (int i = 0; i < used; ++i)
            batch_[static_cast<std::size_t>(i)] = {
                points[start + i].x, points[start + i].y, 0, 0, color.r, color.g, color.b, color.a};
        device_.draw(strip ? Primitive::LineStrip : Primitive::Lines, 0, BlendMode::Normal, batch_.data(), used);
        // If the array held 4 vertices, a strip of 7 points would go out as points 0 to 3 and 3 to
        // 6; the repeated point joins the two pieces.
        start += strip ? used - 1 : used;
    }
}

void Renderer::drawTriangles(const AffineTransform& t, const Texture2D* texture, const Vertex* vertices, int count,
                             Primitive primitive, BlendMode blend)
{
    unsigned id = 0;
    if (startDirect(t, texture, count, id))
        device_.draw(primitive, id, blend, vertices, count);
}

void Renderer::drawMesh(const AffineTransform& t, const Texture2D* texture, const Vec2* positions,
                        const Vec2* texCoords, int count, Color4B color, BlendMode blend, Primitive primitive)
{
    unsigned id = 0;
    // Positions and texture coordinates stay in separate arrays with one colour for all, so
    // nothing is copied into Vertex form here.
    if (startDirect(t, texture, count, id))
        device_.drawMesh(primitive, id, blend, positions, texCoords, count, color);
}

} // namespace engine
