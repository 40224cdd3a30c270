#include "engine/platform/headless/CountingDevice.h"

namespace engine {

unsigned CountingDevice::createTexture(int width, int height, const std::uint8_t* rgba)
{
    (void)width;
    (void)height;
    (void)rgba;
    ++stats_.textureUploads;
    ++liveTextures_;
    const unsigned id = nextId_++;
    if (id < kTrackedTextures)
        params_[id] = TexParams{};
    return id;
}

void CountingDevice::updateTexture(unsigned id, int width, int height, const std::uint8_t* rgba)
{
    (void)id;
    (void)width;
    (void)height;
    (void)rgba;
    ++stats_.textureUploads;
}

void CountingDevice::deleteTexture(unsigned id)
{
    if (id != 0 && liveTextures_ > 0)
        --liveTextures_;
}

void CountingDevice::setTexParams(unsigned id, const TexParams& params)
{
    if (id < kTrackedTextures)
        params_[id] = params;
}

TexParams CountingDevice::texParamsOf(unsigned id) const
{
    return id < kTrackedTextures ? params_[id] : TexParams{};
}

void CountingDevice::setViewport(int x, int y, int width, int height)
{
    viewport_ = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                     static_cast<float>(height));
}

void CountingDevice::setProjection(float width, float height) { projection_ = Size(width, height); }

void CountingDevice::clear(float r, float g, float b, float a)
{
    (void)r;
    (void)g;
    (void)b;
    (void)a;
    ++clears_;
}

void CountingDevice::record(Primitive primitive, unsigned texture, BlendMode blend, int count)
{
    if (stats_.drawCalls < kRecordedDraws)
        records_[stats_.drawCalls] = {primitive, texture, blend, count};
    ++stats_.drawCalls;
    stats_.vertices += static_cast<unsigned>(count);
}

void CountingDevice::draw(Primitive primitive, unsigned texture, BlendMode blend, const Vertex* vertices, int count)
{
    (void)vertices;
    record(primitive, texture, blend, count);
}

void CountingDevice::drawQuads(unsigned texture, BlendMode blend, const Vertex* vertices, int quadCount)
{
    (void)vertices;
    record(Primitive::Triangles, texture, blend, quadCount * 4);
}

void CountingDevice::drawMesh(Primitive primitive, unsigned texture, BlendMode blend, const Vec2* positions,
                              const Vec2* texCoords, int count, Color4B color)
{
    (void)positions;
    (void)texCoords;
    (void)color;
    record(primitive, texture, blend, count);
}

bool CountingDevice::readPixels(int x, int y, int width, int height, std::uint8_t* rgba)
{
    (void)x;
    (void)y;
    (void)width;
    (void)height;
    (void)rgba;
    return false;
}

} // namespace engine
