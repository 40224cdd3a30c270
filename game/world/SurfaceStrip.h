#pragma once

#include "engine/base/Geometry.h"

namespace world {

// The snow strip along one outline segment p0 -> p1: the A corners lie 2 points to the left
// of the direction of travel (above the surface for a segment running right), the B corners
// 14 points to the right, so the strip is 16 points thick.
struct SurfaceStrip {
    engine::Vec2 A0, A1, B0, B1;
};

constexpr float kStripAbove = 2.0f;
constexpr float kStripBelow = 14.0f;
constexpr float kStripThickness = kStripAbove + kStripBelow;

SurfaceStrip surfaceStrip(engine::Vec2 p0, engine::Vec2 p1);

} // namespace world
