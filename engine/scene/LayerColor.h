#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; its opacity is the colour's alpha. Drawn through the
// renderer's batch, so several colour layers in a row cost one draw call.
class LayerColor : public Layer {
public:
    // Covers the whole logical screen.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);

    bool initWithColor(Color4B color);
    bool initWithColor(Color4B color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;

protected:
    LayerColor() = default;
};

} // namespace engine
