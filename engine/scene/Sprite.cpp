#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <utility>

namespace engine {

Sprite::Sprite()
{
    anchor_ = Vec2(0.5f, 0.5f);
    drawsInsideContent_ = true;
}

Sprite::~Sprite()
{
    if (texture_)
        texture_->release();
}

Sprite* Sprite::autoreleased(Sprite* sprite, bool initialised)
{
    if (!initialised) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create()
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file)
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithFile(file, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithTexture(texture, rect));
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& file)
{
    if (const SpriteFrame* frame = SpriteFrameCache::shared().frame(file))
        return initWithFrame(*frame, Rect(Vec2(), frame->rect.size));
    return initWithTexture(TextureCache::shared().addImage(file));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    if (const SpriteFrame* frame = SpriteFrameCache::shared().frame(file))
        return initWithFrame(*frame, rect);
    return initWithTexture(TextureCache::shared().addImage(file), rect);
}

bool Sprite::initWithFrame(const SpriteFrame& frame, const Rect& rect)
{
    setTexture(frame.texture);
    frameOrigin_ = frame.rect.origin;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    const Rect whole = texture ? Rect(Vec2(), texture->contentSize()) : Rect();
    return initWithTexture(texture, whole);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    uvDirty_ = uvDirty_ || frameOrigin_ != Vec2();
    frameOrigin_ = Vec2();
    if (texture == texture_)
        return;
    if (texture)
        texture->retain();
    if (texture_)
        texture_->release();
    texture_ = texture;
    uvDirty_ = true;
    changedForDrawing();
    if (texture_) {
        const Size size = texture_->contentSize();
        if (rect_.size.width <= 0 || rect_.maxX() > size.width || rect_.maxY() > size.height)
            setTextureRect(Rect(Vec2(), size));
    }
}

void Sprite::setTextureRect(const Rect& rect)
{
    rect_ = rect;
    uvDirty_ = true;
    changedForDrawing();
    setContentSize(rect.size);
}

void Sprite::setFlipX(bool flip)
{
    uvDirty_ = uvDirty_ || flip != flipX_;
    flipX_ = flip;
    changedForDrawing();
}

void Sprite::setFlipY(bool flip)
{
    uvDirty_ = uvDirty_ || flip != flipY_;
    flipY_ = flip;
    changedForDrawing();
}

const Rect& Sprite::uvRect()
{
    const int pixelsWide = texture_->pixelsWide(), pixelsHigh = texture_->pixelsHigh();
    const float scale = texture_->scale();
    if (!uvDirty_ && pixelsWide == uvPixelsWide_ && pixelsHigh == uvPixelsHigh_ && scale == uvScale_)
        return uv_;
    const float pw = static_cast<float>(pixelsWide), ph = static_cast<float>(pixelsHigh);
    const float x = frameOrigin_.x + rect_.minX(), y = frameOrigin_.y + rect_.minY();
    float u0 = x * scale / pw, u1 = (x + rect_.size.width) * scale / pw;
    float v0 = y * scale / ph, v1 = (y + rect_.size.height) * scale / ph;
    if (flipX_)
        std::swap(u0, u1);
    if (flipY_)
        std::swap(v0, v1);
    uv_ = Rect(u0, v0, u1 - u0, v1 - v0);
    uvDirty_ = false;
    uvPixelsWide_ = pixelsWide;
    uvPixelsHigh_ = pixelsHigh;
    uvScale_ = scale;
    return uv_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity)
{
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0)
        return;
    const auto alpha = static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    // An opaque sprite on its way in or out blends after all.
    const BlendMode blend = blend_ == BlendMode::Opaque && alpha < 255 ? BlendMode::Normal : blend_;
    renderer.drawQuad(texture_, worldTransform, Rect(Vec2(), contentSize_), uvRect(),
                      Color4B{color_.r, color_.g, color_.b, alpha}, blend);
}

} // namespace engine
