/*
 * Cuts a triangle down to the logical screen, one screen edge at a time, and measures what is left
 * with the shoelace formula. Each clipping pass reads one polygon buffer and fills the other.
 */
#include "engine/platform/headless/ScreenFill.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

// A triangle clipped by four edges has at most seven corners.
using Polygon = std::array<Vec2, 8>;

// Keeps the part of the polygon where side(p) >= 0 (side is linear along an edge).
template <class Side>
int clipBy(const Polygon& in, int n, Polygon& out, Side side)
{
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = in[static_cast<std::size_t>(i)];
        const Vec2 q = in[static_cast<std::size_t>((i + 1) % n)];
        const float sp = side(p), sq = side(q);
        if (sp >= 0.0f)
            out[static_cast<std::size_t>(m++)] = p;
        // The edge crosses the clip line: sp 5 and sq -5 give t = 0.5, its midpoint. The signs
        // differ here, so the divisor is not zero.
        if ((sp >= 0.0f) != (sq >= 0.0f)) {
            const float t = sp / (sp - sq);
            out[static_cast<std::size_t>(m++)] = Vec2(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
        }
    }
    return m;
}

} // namespace

double screenPixelsOfTriangle(Vec2 a, Vec2 b, Vec2 c, Size logical, Vec2 pixelsPerPoint)
{
    Polygon p{a, b, c};
    Polygon q{};
    int n = 3;
    n = clipBy(p, n, q, [](Vec2 v) { return v.x; });
    n = clipBy(q, n, p, [&](Vec2 v) { return logical.width - v.x; });
    n = clipBy(p, n, q, [](Vec2 v) { return v.y; });
    // The fourth pass leaves the result back in p, which the sum below reads.
    n = clipBy(q, n, p, [&](Vec2 v) { return logical.height - v.y; });
    double twice = 0.0;
    for (int i = 0; i < n; ++i) {
        const Vec2 u = p[static_cast<std::size_t>(i)];
        const Vec2 v = p[static_cast<std::size_t>((i + 1) % n)];
        twice += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    // The sum is negative for one winding order, so abs makes both orders count alike.
    return std::abs(twice) * 0.5 * pixelsPerPoint.x * pixelsPerPoint.y;
}

} // namespace engine
