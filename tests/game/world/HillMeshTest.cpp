#include "world/HillMesh.h"
#include "world/SurfaceStrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Vec2;

world::TerrainView view480(float viewLeftX = 0.0f, float scale = 1.0f)
{
    world::TerrainView view;
    view.viewLeftX = viewLeftX;
    view.scale = scale;
    view.winSize = {480, 320};
    view.contentScale = 1.0f;
    view.borderTextureWidth = 256;
    view.fillTextureWidth = 256;
    return view;
}

// Key points every 40 points, flat at height 200, from x = 0.
std::vector<Vec2> flatHill(int count, float y = 200.0f)
{
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(40.0f * i, y);
    return points;
}

TEST(HillMesh, CutLineKeepsWholeTextureWidths)
{
    EXPECT_FLOAT_EQ(world::HillMesh::getCutLine(512, 1024.0f), 0.0f);
    EXPECT_FLOAT_EQ(world::HillMesh::getCutLine(512, 1500.7f), 1024.0f);
    EXPECT_FLOAT_EQ(world::HillMesh::getCutLine(512, 2600.0f), 2560.0f);
}

TEST(HillMesh, FirstWindowSpansTwoScreensFromTheStart)
{
    const auto hill = flatHill(100);
    auto mesh = std::make_unique<world::HillMesh>();
    ASSERT_TRUE(mesh->resetHillVertices3(hill.data(), 100, view480()));
    EXPECT_EQ(mesh->fromKeyPointIndex, 0);
    // The last key point with x below 960 is slot 23 (x = 920).
    EXPECT_EQ(mesh->toKeyPointIndex, 23);
    EXPECT_EQ(mesh->fillVertexCount, 23 * 6);
    // Six per segment and three for every corner between two segments.
    EXPECT_EQ(mesh->borderVertexCount, 23 * 6 + 22 * 3);
    // The same view again: nothing to rebuild.
    EXPECT_FALSE(mesh->resetHillVertices3(hill.data(), 100, view480()));
}

TEST(HillMesh, WindowFollowsTheViewAndTheZoom)
{
    const auto hill = flatHill(200);
    auto mesh = std::make_unique<world::HillMesh>();
    mesh->resetHillVertices3(hill.data(), 200, view480());
    ASSERT_TRUE(mesh->resetHillVertices3(hill.data(), 200, view480(2000.0f, 0.75f)));
    // From the last point with the next one left of 2000 - 60 / 0.75 = 1920, to the last one
    // left of 2000 + 960 / 0.75 = 3280.
    EXPECT_EQ(mesh->fromKeyPointIndex, 47);
    EXPECT_EQ(mesh->toKeyPointIndex, 81);
    // Jumping back to the start: both ends step back 32 slots, the right one finds nothing to
    // walk over and takes one more point in.
    ASSERT_TRUE(mesh->resetHillVertices3(hill.data(), 200, view480()));
    EXPECT_EQ(mesh->fromKeyPointIndex, 47 - 32);
    EXPECT_EQ(mesh->toKeyPointIndex, 81 - 32 + 1);
    // Far beyond the end the window closes on the last point and the meshes stay.
    const int fill = mesh->fillVertexCount;
    EXPECT_FALSE(mesh->resetHillVertices3(hill.data(), 200, view480(1e6f)));
    EXPECT_EQ(mesh->fillVertexCount, fill);
}

TEST(HillMesh, FillReachesHalfAScreenBelowTheLowestPoint)
{
    std::vector<Vec2> hill{{0, 400}, {40, 300}, {80, 500}};
    auto mesh = std::make_unique<world::HillMesh>();
    mesh->resetHillVertices3(hill.data(), 3, view480());
    float lowest = 1e9f;
    for (int i = 0; i < mesh->fillVertexCount; ++i)
        lowest = std::min(lowest, mesh->fillVertices[i].y);
    EXPECT_FLOAT_EQ(lowest, 140.0f);
    // The first triangle is (p0, p1, q0), textured by the world position.
    EXPECT_EQ(mesh->fillVertices[0], Vec2(0, 400));
    EXPECT_EQ(mesh->fillVertices[1], Vec2(40, 300));
    EXPECT_EQ(mesh->fillVertices[2], Vec2(0, 140));
    EXPECT_FLOAT_EQ(mesh->fillTexCoords[1].x, 40.0f / 256.0f);
    EXPECT_FLOAT_EQ(mesh->fillTexCoords[1].y, 300.0f / 256.0f);

    // A view zoomed far out shows the world below its floor: the fill reaches the screen's
    // bottom edge; one whose bottom edge is higher keeps the half screen.
    std::vector<Vec2> low{{0, 100}, {40, 50}, {80, 120}};
    for (const auto& [bottomEdge, expected] : {std::pair{-900.0f, -900.0f}, std::pair{10.0f, 0.0f}}) {
        world::TerrainView view = view480(0.0f, 0.05f);
        view.viewBottomY = bottomEdge;
        mesh = std::make_unique<world::HillMesh>();
        mesh->resetHillVertices3(low.data(), 3, view);
        lowest = 1e9f;
        for (int i = 0; i < mesh->fillVertexCount; ++i)
            lowest = std::min(lowest, mesh->fillVertices[i].y);
        EXPECT_FLOAT_EQ(lowest, expected) << bottomEdge;
    }
}

TEST(HillMesh, NoSnowBelowTheFloorAndPixelsAtDoubleScale)
{
    std::vector<Vec2> hill{{0, 100}, {40, 0}, {80, 0}, {120, 100}};
    auto view = view480();
    view.contentScale = 2.0f;
    auto mesh = std::make_unique<world::HillMesh>();
    mesh->resetHillVertices3(hill.data(), 4, view);
    // Three segments get fill; the middle one, flat at 0, gets no strip.
    EXPECT_EQ(mesh->fillVertexCount, 18);
    EXPECT_EQ(mesh->borderVertexCount, 6 + 3 + 6);
    EXPECT_EQ(mesh->fillVertices[1], Vec2(80, 0));
    // The strip's first upper corner: 2 points above (0, 100) across the falling slope.
    const world::SurfaceStrip s = world::surfaceStrip({0, 100}, {40, 0});
    EXPECT_EQ(mesh->borderVertices[2], s.A0 * 2.0f);
    // The corner of the last segment closes onto the surface point where the snow stopped.
    EXPECT_EQ(mesh->borderVertices[7], Vec2(160, 0));
}

TEST(HillMesh, BorderTextureRunsAlongTheSurface)
{
    std::vector<Vec2> hill{{0, 100}, {30, 140}};
    auto mesh = std::make_unique<world::HillMesh>();
    mesh->resetHillVertices3(hill.data(), 2, view480());
    ASSERT_EQ(mesh->borderVertexCount, 6);
    const Vec2* uv = mesh->borderTexCoords;
    // Length 50 along the slope; v from 0 on the upper edge to 16 / 256 on the lower.
    EXPECT_NEAR(uv[1].x - uv[0].x, 50.0f / 256.0f, 1e-6f);
    EXPECT_FLOAT_EQ(uv[0].y, 16.0f / 256.0f);
    EXPECT_FLOAT_EQ(uv[2].y, 0.0f);
    EXPECT_NEAR(uv[4].x - uv[5].x, 50.0f / 256.0f, 1e-6f);
}

TEST(SurfaceStrip, SidesFollowTheDirectionOfTravel)
{
    const struct {
        Vec2 p0, p1, a0, b0;
    } cases[] = {
        {{0, 0}, {10, 0}, {0, 2}, {0, -14}},   // rightwards: snow above
        {{10, 0}, {0, 0}, {10, -2}, {10, 14}}, // leftwards: mirrored
        {{0, 0}, {0, 10}, {-2, 0}, {14, 0}},   // straight up
        {{0, 10}, {0, 0}, {2, 10}, {-14, 10}}, // straight down
    };
    for (const auto& c : cases) {
        const world::SurfaceStrip s = world::surfaceStrip(c.p0, c.p1);
        EXPECT_NEAR(s.A0.x, c.a0.x, 1e-5f);
        EXPECT_NEAR(s.A0.y, c.a0.y, 1e-5f);
        EXPECT_NEAR(s.B0.x, c.b0.x, 1e-5f);
        EXPECT_NEAR(s.B0.y, c.b0.y, 1e-5f);
        EXPECT_NEAR((s.A1 - s.A0).length(), (c.p1 - c.p0).length(), 1e-5f);
    }
}

TEST(HillMesh, FullArraysStopAtWholeTriangles)
{
    // 800 segments would need 4800 fill corners.
    std::vector<Vec2> hill;
    for (int i = 0; i < 801; ++i)
        hill.emplace_back(1.0f * i, 100.0f + (i % 2));
    auto mesh = std::make_unique<world::HillMesh>();
    mesh->resetHillVertices3(hill.data(), 801, view480());
    EXPECT_EQ(mesh->fillVertexCount, 3999);
    EXPECT_EQ(mesh->borderVertexCount, 3999);
}

} // namespace
