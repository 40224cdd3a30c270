#include "world/PolygonBorder.h"
#include "world/SurfaceStrip.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vec2;

TEST(PolygonBorder, NineCornersPerOutlinePoint)
{
    std::vector<Vec2> outline;
    for (int i = 0; i < 12; ++i)
        outline.emplace_back(200.0f + 100.0f * std::cos(i * 0.5236f), 200.0f + 100.0f * std::sin(i * 0.5236f));
    std::vector<Vec2> corners(120), uv(120);
    EXPECT_EQ(world::buildPolygonBorder(outline.data(), 12, 1.0f, 256.0f, corners.data(), uv.data()), 108);
}

TEST(PolygonBorder, WorksInPointsAndReturnsPixels)
{
    // A square given in pixels at content scale 2.
    const Vec2 square[] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    std::vector<Vec2> corners(40), uv(40);
    const int n = world::buildPolygonBorder(square, 4, 2.0f, 128.0f, corners.data(), uv.data());
    ASSERT_EQ(n, 36);
    // The first quad: B0 of the bottom edge, 14 points (28 pixels) outside the square's
    // right-running lower side, textured by its x in points.
    const world::SurfaceStrip s = world::surfaceStrip({0, 0}, {100, 0});
    EXPECT_NEAR(corners[0].x, s.B0.x * 2.0f, 1e-4f);
    EXPECT_NEAR(corners[0].y, -28.0f, 1e-4f);
    EXPECT_FLOAT_EQ(uv[0].y, 16.0f / 128.0f);
    EXPECT_NEAR(uv[1].x, (s.B0.x + 100.0f) / 128.0f, 1e-6f);
    EXPECT_FLOAT_EQ(uv[2].y, 0.0f);
    // The closing triangle starts at the first lower end.
    EXPECT_EQ(corners[27], corners[0]);
}

} // namespace
