#include "world/HillTerrain.h"

#include "world/WorldScale.h"

#include <algorithm>

namespace world {

namespace {
// Pieces stop one slot short of the capacity so the closing side point always fits.
constexpr int kPieceCapacity = kMaxHillKeyPoints - 1;
} // namespace

void HillTerrain::generateHillsFromVerts(const engine::Vec2* vertices, int count, engine::Size size, float winW)
{
    const float step = winW * 0.0625f;
    const float threshold = winW * 0.125f;
    for (int i = 0; i < count && hillKeyPointCount < kPieceCapacity; ++i) {
        engine::Vec2 p(levelWidth + (size.width * 0.5f + vertices[i].x * kPointsPerMetre),
                       size.height * 0.5f + vertices[i].y * kPointsPerMetre);
        if (hillKeyPointCount < 2) {
            // The level's very first vertex keeps its height, even below zero.
            hillKeyPoints[hillKeyPointCount++] = p;
            continue;
        }
        const engine::Vec2 q = hillKeyPoints[hillKeyPointCount - 1];
        if (p.y < 0.0f)
            p.y = 0.0f;
        const float dx = p.x - q.x;
        if (dx > threshold) {
            // Long straight runs are cut into pieces of about winW / 16.
            const int n = static_cast<int>(dx / step + 1.0f);
            const float stepX = dx / n;
            const float stepY = (p.y - q.y) / n;
            for (int k = 1; k <= n && hillKeyPointCount < kPieceCapacity; ++k)
                hillKeyPoints[hillKeyPointCount++] = engine::Vec2(q.x + stepX * k, q.y + stepY * k);
        } else if (dx != 0.0f) {
            hillKeyPoints[hillKeyPointCount++] = p;
        } else {
            // Never two key points on one vertical line.
            hillKeyPoints[hillKeyPointCount++] = engine::Vec2(p.x + 1.0f, p.y);
        }
    }
    levelWidth += size.width + 2.0f;
}

void HillTerrain::stretchHillVertice(float sx, float sy)
{
    for (int i = 0; i < hillKeyPointCount; ++i) {
        hillKeyPoints[i].x *= sx;
        hillKeyPoints[i].y *= sy;
    }
    levelWidth *= sx;
}

void HillTerrain::insertSideHillVertice()
{
    if (hillKeyPointCount < 1)
        return;
    hillKeyPoints[0] = engine::Vec2(0.0f, hillKeyPoints[1].y);
    if (hillKeyPointCount < kMaxHillKeyPoints) {
        hillKeyPoints[hillKeyPointCount] = engine::Vec2(levelWidth, hillKeyPoints[hillKeyPointCount - 1].y);
        ++hillKeyPointCount;
    }
}

float HillTerrain::heightAt(float x) const
{
    if (hillKeyPointCount < 1)
        return 0.0f;
    const engine::Vec2* begin = hillKeyPoints;
    const engine::Vec2* end = hillKeyPoints + hillKeyPointCount;
    // Key points rise in x apart from the odd short step back, which this can ignore.
    const engine::Vec2* after =
        std::upper_bound(begin, end, x, [](float value, const engine::Vec2& p) { return value < p.x; });
    if (after == begin)
        return begin->y;
    if (after == end)
        return (end - 1)->y;
    const engine::Vec2 a = *(after - 1);
    const engine::Vec2 b = *after;
    const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0f;
    return a.y + (b.y - a.y) * t;
}

} // namespace world
