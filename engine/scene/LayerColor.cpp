/*
 * Fills a layer's content box with a single colour. The alpha given at creation becomes the node's
 * opacity, so draw takes its alpha from the opacity handed down by the visit and not from a stored
 * colour.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {

LayerColor* LayerColor::create(Color4B color)
{
    const Size size = Director::shared().winSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(Color4B color)
{
    const Size size = Director::shared().winSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height)
{
    if (!Layer::init())
        return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // Children take the opacity of the layer's parent, so a half-transparent fill does not fade
    // what lies on it.
    setCascadeOpacityEnabled(false);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity)
{
    // Rounded to the nearest byte: 0.5 gives 127.5 + 0.5, hence 128.
    const auto alpha = static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    if (alpha == 0)
        return;
    renderer.drawSolidRect(worldTransform, Rect(Vec2(), contentSize_), Color4B{color_.r, color_.g, color_.b, alpha});
}

} // namespace engine
