/*
 * Pins level 53's stored data, and the hills built from it, to figures written down here. Pieces
 * and modules are first compared with the design tables. The pieces then go through the halving
 * helper, the hill generator, the stretch and the side points, and the key points are checked for
 * two screen widths. Pieces accumulate in the terrain, so the stretch and the side points come
 * once, after the last piece.
 */
#include "levels/LevelData.h"
#include "world/HillTerrain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Level 53, the reference level, as designed (to 0.01): pieces, then modules.
// clang-format off
const std::vector<std::vector<engine::Vec2>> kDesignPieces = {
    {{-31.14f, 34.08f}, {-13.53f, 34.04f}, {-4.60f, 24.52f}, {-0.67f, 24.52f}, {2.27f, 20.17f}, {7.51f, 19.87f},
     {10.28f, 14.43f}, {15.44f, 14.17f}, {19.89f, 9.28f}, {29.98f, 11.59f}, {31.22f, 12.39f}},
    {{-31.16f, 12.46f}, {-18.12f, 20.09f}, {-12.45f, 20.16f}, {-11.74f, 18.63f}, {-10.80f, 17.04f},
     {-9.60f, 15.61f}, {-8.14f, 14.09f}, {-6.54f, 12.85f}, {-5.36f, 12.14f}, {-3.70f, 11.52f}, {-1.79f, 11.09f},
     {0.13f, 10.94f}, {2.51f, 10.93f}, {6.52f, 10.88f}, {6.98f, 4.21f}, {14.32f, 4.09f}, {17.08f, 5.81f},
     {19.81f, 4.09f}, {23.38f, 6.17f}, {28.40f, 3.27f}, {31.22f, 5.00f}},
    {{-31.22f, 4.93f}, {-29.67f, 5.88f}, {-26.77f, 2.82f}, {-18.52f, 4.60f}, {-12.68f, 4.47f}, {-10.05f, -20.00f},
     {31.20f, -18.16f}},
    {{-31.18f, -18.16f}, {-19.64f, -17.67f}, {5.08f, -8.98f}, {10.55f, -8.88f}, {14.97f, -6.37f}, {20.17f, -8.80f},
     {24.33f, -6.45f}, {29.01f, -8.65f}, {31.23f, -8.07f}},
    {{-31.12f, -8.03f}, {-29.36f, -7.58f}, {-19.73f, -1.36f}, {-11.92f, 3.62f}, {-8.27f, 3.94f}, {-4.12f, 3.54f},
     {-3.18f, 4.37f}, {-0.84f, 4.29f}, {-0.32f, 3.47f}, {1.12f, 3.72f}, {6.12f, -1.34f}, {7.38f, -0.31f},
     {7.75f, -1.12f}, {10.25f, -1.19f}, {31.22f, -1.24f}},
};
// Unlike a piece, whose x rises throughout, a module is a closed outline: the first runs along its
// top to (30.57, 2.86), returns below through (30.14, -11.67), and its last vertex joins the
// first.
const std::vector<std::vector<engine::Vec2>> kDesignModules = {
    {{-8.75f, -6.78f}, {-1.85f, -5.16f}, {0.43f, -2.96f}, {4.44f, -3.41f}, {7.10f, -2.63f}, {9.90f, -0.49f},
     {12.91f, -1.15f}, {17.17f, 0.03f}, {19.79f, 2.04f}, {22.97f, 1.52f}, {27.59f, 2.88f}, {30.57f, 2.86f},
     {30.14f, -11.67f}, {0.42f, -11.55f}, {-8.68f, -9.82f}},
    {{-28.11f, -8.93f}, {-29.95f, -5.02f}, {-30.42f, -3.47f}, {-30.48f, -2.23f}, {-30.12f, -1.31f},
     {-28.83f, -0.60f}, {-26.16f, 0.44f}, {-23.33f, 1.04f}, {-20.33f, 1.21f}, {-17.98f, 1.01f},
     {-16.30f, -2.88f}, {-18.50f, -6.87f}},
    {{-12.69f, 0.32f}, {-8.59f, 1.64f}, {1.05f, 1.54f}, {3.03f, -1.71f}, {2.51f, -6.70f}, {-10.14f, -7.88f},
     {-13.73f, -5.72f}},
};
// clang-format on

void expectRoundsTo(const engine::Vec2* stored, const std::vector<engine::Vec2>& design)
{
    // The design's size decides how far stored is read, so callers compare the counts first.
    // Design figures are rounded to 0.01, at most 0.005 off; the extra 0.0001 leaves room for
    // float error.
    for (size_t i = 0; i < design.size(); ++i) {
        EXPECT_NEAR(stored[i].x, design[i].x, 0.0051f) << "vertex " << i;
        EXPECT_NEAR(stored[i].y, design[i].y, 0.0051f) << "vertex " << i;
    }
}

TEST(Level53, StoresItsDesignData)
{
    const levels::LevelRecord& level = levels::levelRecord(53);
    ASSERT_EQ(level.pieceCount, 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(level.pieces[i].count, static_cast<int>(kDesignPieces[i].size()));
        EXPECT_EQ(level.pieces[i].size, engine::Size(2000, 2188));
        expectRoundsTo(level.pieces[i].vertices, kDesignPieces[i]);
    }
    EXPECT_EQ(level.pieces[0].vertices[0], engine::Vec2(-31.140625f, 34.078125f));
    ASSERT_EQ(level.moduleCount, 3);
    const float positions[] = {4000, 6000, 6000};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(level.modules[i].count, static_cast<int>(kDesignModules[i].size()));
        EXPECT_EQ(level.modules[i].position, engine::Vec2(positions[i], 0));
        expectRoundsTo(level.modules[i].vertices, kDesignModules[i]);
    }
}

// The count is the total with both side points; first lists only the leading slots to compare.
struct KeyPointCase {
    float winW;
    int count;
    std::vector<engine::Vec2> first;
};

class Level53KeyPoints : public ::testing::TestWithParam<KeyPointCase> {};

TEST_P(Level53KeyPoints, MatchTheReferenceFigures)
{
    // Shared by the parameter runs of one process, so count and width are reset before each build.
    // Starting the count at 1 leaves slot 0 for the left side point.
    static world::HillTerrain terrain;
    terrain.hillKeyPointCount = 1;
    terrain.levelWidth = 0.0f;
    levels::forEachHalvedPiece(levels::levelRecord(53), [&](const engine::Vec2* v, int n, engine::Size size) {
        terrain.generateHillsFromVerts(v, n, size, GetParam().winW);
    });
    terrain.stretchHillVertice(2.0f, 1.5f);
    terrain.insertSideHillVertice();

    const int n = terrain.hillKeyPointCount;
    ASSERT_EQ(n, GetParam().count);
    EXPECT_EQ(terrain.levelWidth, 10020.0f);
    // The first vertex exactly: (-31.140625, 34.078125) halved, placed and stretched.
    EXPECT_EQ(terrain.hillKeyPoints[0], engine::Vec2(0.0f, 1638.375f));
    // Half the stored vertex times 32 is (-498.25, 545.25). Added to the middle (500, 547) of the
    // halved rectangle it gives (1.75, 1092.25), and stretching by 2 and 1.5 gives (3.5,
    // 1638.375). Slot 0 repeats that height at x = 0.
    EXPECT_EQ(terrain.hillKeyPoints[1], engine::Vec2(3.5f, 1638.375f));
    for (size_t i = 0; i < GetParam().first.size(); ++i) {
        EXPECT_NEAR(terrain.hillKeyPoints[i].x, GetParam().first[i].x, 0.0051f) << "slot " << i;
        EXPECT_NEAR(terrain.hillKeyPoints[i].y, GetParam().first[i].y, 0.0051f) << "slot " << i;
    }
    // The last real vertex is next to last: its stored height of -1.24 comes to (547 - 19.84) *
    // 1.5, about 790.7. The side point after it keeps that height at the level's full width.
    EXPECT_NEAR(terrain.hillKeyPoints[n - 2].x, 10015.00f, 0.0051f);
    EXPECT_NEAR(terrain.hillKeyPoints[n - 2].y, 790.73f, 0.0051f);
    EXPECT_EQ(terrain.hillKeyPoints[n - 1].x, 10020.0f);
    EXPECT_EQ(terrain.hillKeyPoints[n - 1].y, terrain.hillKeyPoints[n - 2].y);
}

// At width 480 the first slots lie 56.36 apart, a tenth of the first edge's 563.5 finished points.
// The wider screen gets fewer key points.
INSTANTIATE_TEST_SUITE_P(
    Widths, Level53KeyPoints,
    ::testing::Values(
        KeyPointCase{480.0f, 188, {{0.0f, 1638.38f}, {3.5f, 1638.38f}, {59.86f, 1638.29f}, {116.22f, 1638.21f}}},
        KeyPointCase{720.0f, 127, {{0.0f, 1638.38f}, {3.5f, 1638.38f}}}),
    [](const ::testing::TestParamInfo<KeyPointCase>& test) {
        // The cast to int keeps a decimal point out of the test name, where it isn't allowed.
        return "width" + std::to_string(static_cast<int>(test.param.winW));
    });

TEST(Level53, FirstModuleIsHandedOverHalved)
{
    const levels::ModuleDef& stored = levels::levelRecord(53).modules[0];
    EXPECT_EQ(stored.vertices[0], engine::Vec2(-8.746875f, -6.78125f));
    int calls = 0;
    levels::forEachHalvedModule(levels::levelRecord(53), [&](const engine::Vec2* v, int n, engine::Size size,
                                                             engine::Vec2 position, int texture) {
        // Only the first module is examined, but the increment runs on each call, so the total can
        // be checked afterwards.
        if (calls++ != 0)
            return;
        EXPECT_EQ(n, 15);
        EXPECT_EQ(size, engine::Size(1000, 1094));
        EXPECT_EQ(position, engine::Vec2(2000, 0));
        EXPECT_EQ(texture, 2);
        EXPECT_EQ(v[0], engine::Vec2(-4.3734375f, -3.390625f));
        // Placed like a ground piece whose rectangle starts at the module's position.
        const engine::Vec2 p(position.x + (size.width * 0.5f + v[0].x * 32.0f), size.height * 0.5f + v[0].y * 32.0f);
        // In x, 2000 + 500 - 4.3734375 * 32 is 2360.05, doubled 4720.1; in y, 547 - 3.390625 * 32
        // is 438.5, times 1.5 is 657.75.
        EXPECT_NEAR(p.x * 2.0f, 4720.1f, 0.001f);
        EXPECT_EQ(p.y * 1.5f, 657.75f);
    });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(stored.vertices[0], engine::Vec2(-8.746875f, -6.78125f)) << "the stored record must stay as it is";
}

} // namespace
