/*
 * Turns the surface line into a guaranteed height for each screen slice, walking the pieces once
 * from left to right and lowering each slice a piece touches.
 */
#include "world/GroundFloor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace world {

float groundFloor(const engine::Vec2* points, int count, const engine::AffineTransform& m, float screenWidth,
                  engine::ScreenFloor& floor)
{
    floor.left = 0.0f;
    floor.sliceWidth = screenWidth / static_cast<float>(engine::ScreenFloor::kSlices);
    floor.slices = engine::ScreenFloor::kSlices;
    floor.height.fill(std::numeric_limits<float>::infinity());
    for (int i = 0; i + 1 < count; ++i) {
        const float ax = m.a * points[i].x + m.tx, bx = m.a * points[i + 1].x + m.tx;
        // A piece without width would divide by zero in at().
        if (bx < 0.0f || bx <= ax)
            continue;
        if (ax > screenWidth)
            break;
        const float ay = m.d * points[i].y + m.ty, by = m.d * points[i + 1].y + m.ty;
        auto at = [&](float x) { return ay + (by - ay) * (x - ax) / (bx - ax); };
        const int first = std::max(0, static_cast<int>(ax / floor.sliceWidth));
        const int last = std::min(floor.slices - 1, static_cast<int>(bx / floor.sliceWidth));
        for (int s = first; s <= last; ++s) {
            const float x0 = std::max(ax, static_cast<float>(s) * floor.sliceWidth);
            const float x1 = std::min(bx, static_cast<float>(s + 1) * floor.sliceWidth);
            float& h = floor.height[static_cast<std::size_t>(s)];
            // With slices 40 wide, a piece from (0, 100) to (100, 50) meets slice 1 at x 40 and
            // 80, heights 80 and 60, so the slice drops to 60.
            h = std::min({h, at(x0), at(x1)});
        }
    }
    float lowest = std::numeric_limits<float>::infinity();
    for (float& h : floor.height) {
        // A slice no piece reached is still infinite and counts as uncovered, so it becomes 0.
        h = std::isfinite(h) ? std::max(h, 0.0f) : 0.0f;
        lowest = std::min(lowest, h);
    }
    return lowest;
}

} // namespace world
