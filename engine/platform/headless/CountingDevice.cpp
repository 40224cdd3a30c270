/*
 * Stands in for a graphics device by keeping numbers instead of drawing. Each draw method first
 * records its call, then passes its vertex positions to fill, which splits them into triangles and
 * adds their screen area to the statistics if fill counting is on. That area depends on the
 * viewport, projection and model view in force at the time, so these must be set before the draw.
 */
#include "engine/platform/headless/CountingDevice.h"

#include "engine/platform/headless/ScreenFill.h"

namespace engine {

unsigned CountingDevice::createTexture(int width, int height, const std::uint8_t*)
{
    ++stats_.textureUploads;
    ++liveTextures_;
    // Ids start at 1 and are not reused after deletion. Textures past the tracked range still
    // count as live and uploaded, but their size and parameters are not kept.
    const unsigned id = nextId_++;
    if (id < kTrackedTextures)
        textures_[id] = {TexParams{}, Size(static_cast<float>(width), static_cast<float>(height))};
    return id;
}

void CountingDevice::updateTexture(unsigned id, int width, int height, const std::uint8_t*)
{
    ++stats_.textureUploads;
    if (id < kTrackedTextures)
        textures_[id].uploaded = Size(static_cast<float>(width), static_cast<float>(height));
}

void CountingDevice::deleteTexture(unsigned id)
{
    // Id 0 stands for no texture and leaves the count alone. The tracked entry stays, so
    // parameters can still be read after deletion.
    if (id != 0 && liveTextures_ > 0)
        --liveTextures_;
}

void CountingDevice::setTexParams(unsigned id, const TexParams& params)
{
    ++texParamChanges_;
    if (id < kTrackedTextures)
        textures_[id].params = params;
}

TexParams CountingDevice::texParamsOf(unsigned id) const
{
    return id < kTrackedTextures ? textures_[id].params : TexParams{};
}

Size CountingDevice::uploadedSizeOf(unsigned id) const
{
    return id < kTrackedTextures ? textures_[id].uploaded : Size();
}

void CountingDevice::setViewport(int x, int y, int width, int height)
{
    viewport_ =
        Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
}

void CountingDevice::setProjection(float width, float height) { projection_ = Size(width, height); }

void CountingDevice::clear(float, float, float, float) { ++clears_; }

void CountingDevice::record(Primitive primitive, unsigned texture, BlendMode blend, int count)
{
    // Slots fill from 0 and are not overwritten by later draws, which only raise the totals.
    if (stats_.drawCalls < kRecordedDraws)
        records_[stats_.drawCalls] = {primitive, texture, blend, count, texCoordScaleS_, texCoordScaleT_};
    ++stats_.drawCalls;
    stats_.vertices += static_cast<unsigned>(count);
}

void CountingDevice::fillTriangle(BlendMode blend, Vec2 a, Vec2 b, Vec2 c)
{
    // Without a projection there is no scale to work out, and the division below would be by zero.
    if (projection_.width <= 0.0f || projection_.height <= 0.0f)
        return;
    // A viewport 960 pixels wide over a projection of 480 points gives 2 pixels per point.
    const Vec2 perPoint(viewport_.size.width / projection_.width, viewport_.size.height / projection_.height);
    const double pixels =
        screenPixelsOfTriangle(modelView_.apply(a), modelView_.apply(b), modelView_.apply(c), projection_, perPoint);
    stats_.pixelsFilled += pixels;
    if (blend != BlendMode::Opaque)
        stats_.pixelsBlended += pixels;
}

// Lines cover next to nothing and are left out.
template <class Position>
void CountingDevice::fill(Primitive primitive, BlendMode blend, int count, Position at)
{
    if (!countFill_)
        return;
    // Leftover vertices that complete no triangle are skipped: 7 vertices make 2 separate
    // triangles, while a strip of 6 makes 4.
    if (primitive == Primitive::Triangles)
        for (int i = 0; i + 2 < count; i += 3)
            fillTriangle(blend, at(i), at(i + 1), at(i + 2));
    else if (primitive == Primitive::TriangleStrip)
        for (int i = 0; i + 2 < count; ++i)
            fillTriangle(blend, at(i), at(i + 1), at(i + 2));
}

void CountingDevice::draw(Primitive primitive, unsigned texture, BlendMode blend, const Vertex* vertices, int count)
{
    record(primitive, texture, blend, count);
    fill(primitive, blend, count, [vertices](int i) { return Vec2(vertices[i].x, vertices[i].y); });
}

void CountingDevice::drawQuads(unsigned texture, BlendMode blend, const Vertex* vertices, int quadCount)
{
    // Three quads count as one draw call and 12 vertices. Each quad is then filled as its own
    // strip, so no triangle joins two neighbours.
    record(Primitive::Triangles, texture, blend, quadCount * 4);
    // Corners bottom-left, bottom-right, top-left, top-right: a strip of two triangles each.
    for (int q = 0; q < quadCount; ++q)
        fill(Primitive::TriangleStrip, blend, 4, [v = vertices + q * 4](int i) { return Vec2(v[i].x, v[i].y); });
}

void CountingDevice::drawMesh(Primitive primitive, unsigned texture, BlendMode blend, const Vec2* positions,
                              const Vec2*, int count, Color4B)
{
    record(primitive, texture, blend, count);
    fill(primitive, blend, count, [positions](int i) { return positions[i]; });
}

// There is no image to read, so the call reports failure and leaves the buffer untouched.
bool CountingDevice::readPixels(int, int, int, int, std::uint8_t*) { return false; }

} // namespace engine
