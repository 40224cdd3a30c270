#include "world/WayPoints.h"

#include <algorithm>
#include <cmath>

namespace world {

namespace {
constexpr float kRouteWidth = 250.0f;
constexpr float kRouteHeight = 10.0f;
// Way points closer than this (sum of both axis distances) to the last one are dropped.
constexpr float kMinStep = 10.0f;
} // namespace

int generateWayPoints(const engine::Vec2* keyPoints, int count, engine::Size winSize, engine::Vec2* out)
{
    if (count <= 0)
        return 0;
    engine::Vec2 max;
    engine::Vec2 min;
    for (int i = 0; i < count; ++i) {
        max = engine::Vec2(std::max(max.x, keyPoints[i].x), std::max(max.y, keyPoints[i].y));
        min = engine::Vec2(std::min(min.x, keyPoints[i].x), std::min(min.y, keyPoints[i].y));
    }
    // A flat or zero-width outline would divide by zero: it maps onto the line's bottom or
    // left end instead.
    const float scaleX = (max.x - min.x) / kRouteWidth;
    const float scaleY = (max.y - min.y) / kRouteHeight;
    auto squeeze = [&](engine::Vec2 k) {
        return engine::Vec2(scaleX > 0.0f ? (k.x - min.x) / scaleX : 0.0f,
                            scaleY > 0.0f ? (k.y - min.y) / scaleY : 0.0f);
    };

    int n = 0;
    out[n++] = squeeze(keyPoints[0]);
    for (int i = 1; i < count && n < kMaxWayPoints; ++i) {
        const engine::Vec2 d = squeeze(keyPoints[i]);
        const engine::Vec2 last = out[n - 1];
        if (std::fabs(d.x - last.x) + std::fabs(d.y - last.y) > kMinStep)
            out[n++] = d;
    }
    const engine::Vec2 shift((winSize.width - kRouteWidth) * 0.5f, static_cast<float>(winSize.height * 0.04));
    for (int i = 0; i < n; ++i)
        out[i] += shift;
    return n;
}

} // namespace world
