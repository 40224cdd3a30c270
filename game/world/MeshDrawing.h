#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/GraphicsDevice.h"

namespace world {

// How the hill and module meshes are drawn. The engine's textures carry straight alpha, so
// both blend like sprites; a module's stored blendFunc does not change that.
constexpr engine::BlendMode kMeshBlend = engine::BlendMode::Normal;

// The meshes hold pixels while a node's space is in points: this maps the node's transform
// onto the pixel arrays.
inline engine::AffineTransform pixelsToPoints(const engine::AffineTransform& nodeTransform, float contentScale)
{
    const float s = 1.0f / contentScale;
    return nodeTransform * engine::AffineTransform{s, 0.0f, 0.0f, s, 0.0f, 0.0f};
}

} // namespace world
