#pragma once

#include "engine/base/Geometry.h"

namespace world {

constexpr int kMaxWayPoints = 1000;

// The whole level squeezed into the HUD's route line, 250 x 10 points, centred across the
// screen near its bottom. Writes at most kMaxWayPoints points to out and returns how many.
int generateWayPoints(const engine::Vec2* keyPoints, int count, engine::Size winSize, engine::Vec2* out);

} // namespace world
