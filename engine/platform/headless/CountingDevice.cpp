#include "engine/platform/headless/CountingDevice.h"

namespace engine {

unsigned CountingDevice::createTexture(int width, int height, const std::uint8_t*)
{
    ++stats_.textureUploads;
    ++liveTextures_;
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
    if (id != 0 && liveTextures_ > 0)
        --liveTextures_;
}

void CountingDevice::setTexParams(unsigned id, const TexParams& params)
{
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
    viewport_ = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                     static_cast<float>(height));
}

void CountingDevice::setProjection(float width, float height) { projection_ = Size(width, height); }

void CountingDevice::clear(float, float, float, float)
{
    ++clears_;
}

void CountingDevice::record(Primitive primitive, unsigned texture, BlendMode blend, int count)
{
    if (stats_.drawCalls < kRecordedDraws)
        records_[stats_.drawCalls] = {primitive, texture, blend, count, texCoordScaleS_, texCoordScaleT_};
    ++stats_.drawCalls;
    stats_.vertices += static_cast<unsigned>(count);
}

void CountingDevice::draw(Primitive primitive, unsigned texture, BlendMode blend, const Vertex*, int count)
{
    record(primitive, texture, blend, count);
}

void CountingDevice::drawQuads(unsigned texture, BlendMode blend, const Vertex*, int quadCount)
{
    record(Primitive::Triangles, texture, blend, quadCount * 4);
}

void CountingDevice::drawMesh(Primitive primitive, unsigned texture, BlendMode blend, const Vec2*, const Vec2*,
                              int count, Color4B)
{
    record(primitive, texture, blend, count);
}

bool CountingDevice::readPixels(int, int, int, int, std::uint8_t*) { return false; }

} // namespace engine
