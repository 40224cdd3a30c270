#pragma once

#include "engine/base/Geometry.h"

namespace world {

// The snow strip closed around a polygon outline: per outline point a quad of six corners,
// a corner triangle to the previous segment and, after the last, one closing triangle, so
// 9 x count corners in all. points and the output are in pixels; borderTextureWidth is the
// content width of the strip texture in points. out and outTexCoords hold 10 x count.
// Returns the number of corners written.
int buildPolygonBorder(const engine::Vec2* points, int count, float contentScale, float borderTextureWidth,
                       engine::Vec2* out, engine::Vec2* outTexCoords);

} // namespace world
