#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/ScreenFloor.h"

namespace world {

// How high the ground's opaque fill hides the screen, slice by slice of its width: along each
// straight piece of the surface between key points the lowest point of a slice is at one of
// its ends. points are the surface's key points in level points, left to right, reaching past
// both edges of the screen; toScreen takes them there (it only zooms and moves). Returns the
// lowest height across the whole width.
float groundFloor(const engine::Vec2* points, int count, const engine::AffineTransform& toScreen, float screenWidth,
                  engine::ScreenFloor& floor);

} // namespace world
