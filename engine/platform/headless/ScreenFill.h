#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Area of a triangle on the screen, in pixels: its corners in logical points, the part
// outside the logical screen (0,0)-(logical) cut away, scaled by pixels per point.
double screenPixelsOfTriangle(Vec2 a, Vec2 b, Vec2 c, Size logical, Vec2 pixelsPerPoint);

} // namespace engine
