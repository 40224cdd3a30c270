/*
 * Finds a segment's direction once and pushes both ends out at right angles to each side. For (0,
 * 0) to (10, 0) the A corners lie at y = 2 and the B corners at y = -14.
 */
#include "world/SurfaceStrip.h"

#include <cmath>

namespace world {

namespace {
constexpr double kPi = 3.14159265358979323846;

// atan covers only the right half turn, so leftward segments get half a turn added; vertical ones
// are handled first to avoid dividing by zero. Coincident points count as running down.
double segmentAngle(engine::Vec2 p0, engine::Vec2 p1)
{
    if (p1.x == p0.x)
        return p0.y < p1.y ? kPi / 2 : -kPi / 2;
    double a = std::atan((p1.y - p0.y) / (p1.x - p0.x));
    if (p0.x > p1.x)
        a += kPi;
    return a;
}

engine::Vec2 offset(engine::Vec2 p, double angle, double distance)
{
    return engine::Vec2(static_cast<float>(p.x - distance * std::sin(angle)),
                        static_cast<float>(p.y + distance * std::cos(angle)));
}
} // namespace

SurfaceStrip surfaceStrip(engine::Vec2 p0, engine::Vec2 p1)
{
    const float a = static_cast<float>(segmentAngle(p0, p1));
    // Half a turn more flips the offset to the other side of the segment.
    const float b = static_cast<float>(static_cast<double>(a) + kPi);
    return {offset(p0, a, kStripAbove), offset(p1, a, kStripAbove), offset(p0, b, kStripBelow),
            offset(p1, b, kStripBelow)};
}

} // namespace world
