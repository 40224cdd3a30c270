#include "levels/LevelData.h"
#include "world/HillTerrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using levels::levelRecord;

// The level table: vertices per piece, piece widths and heights (one entry: every piece),
// finished level width, modules as (vertex count, stored position x).
struct TableRow {
    int level;
    std::vector<int> counts;
    std::vector<int> widths;
    std::vector<int> heights;
    int levelWidth;
    std::vector<std::pair<int, int>> modules;
};

const std::vector<TableRow> kTable = {
    {1, {16, 23, 16, 24, 19}, {2000}, {1008}, 10020, {}},
    {2, {18, 25, 13, 19, 21}, {2000}, {1172}, 10020, {}},
    {3, {19, 26, 27, 23, 24}, {2000}, {1386}, 10020, {}},
    {4, {16, 20, 17, 20, 14}, {2000}, {1386}, 10020, {}},
    {5, {14, 17, 17, 21, 14}, {2000}, {1469}, 10020, {}},
    {6, {21, 26, 32, 27, 26}, {2000}, {1524}, 10020, {}},
    {7, {25, 47, 34, 35, 16}, {2000}, {1539}, 10020, {}},
    {8, {17, 33, 48, 22, 8}, {2000}, {1747}, 10020, {}},
    {9, {28, 32, 34, 40, 20}, {1600}, {266, 284, 300, 304, 290}, 8020, {}},
    {10, {43, 45, 44, 24}, {1600, 1600, 1600, 1410}, {272, 356, 356, 262}, 6226, {}},
    {11, {29, 30, 37, 22}, {1600, 1600, 1600, 1590}, {274, 298, 270, 272}, 6406, {}},
    {12, {21, 30, 33, 36, 26}, {2000}, {1550}, 10020, {}},
    {13, {32, 39, 42, 37, 28}, {2000}, {1339}, 10020, {}},
    {14, {31, 75, 38, 27, 25}, {2000}, {1262}, 10020, {}},
    {15, {10, 18, 18, 10}, {1600}, {280, 336, 288, 280}, 6416, {}},
    {16, {8, 14, 23, 22, 25}, {2000}, {979}, 10020, {{26, 0}}},
    {17, {21, 31, 27, 23, 15}, {2000}, {1285}, 10020, {{26, 0}, {30, 2000}, {28, 4000}, {22, 6000}}},
    {18, {18, 46, 22, 30, 17}, {2000}, {1349}, 10020, {{48, 0}, {40, 2000}}},
    {19, {41, 46, 35, 46, 22}, {2000}, {1301}, 10020, {{44, 2000}, {47, 6000}}},
    {20, {20, 25, 40, 41, 45}, {2000}, {1333}, 10020, {{33, 0}, {24, 4000}, {20, 4000}, {36, 6000}}},
    {21, {20, 24, 23, 35, 22}, {2000}, {1619}, 10020,
      {{32, 2000}, {39, 4000}, {14, 4000}, {22, 6000}, {8, 6000}}},
    {22, {15, 33, 18, 34, 25}, {2000}, {1584}, 10020,
      {{12, 0}, {24, 2000}, {43, 2000}, {20, 4000}, {10, 4000}, {11, 4000}, {19, 6000}, {15, 6000}}},
    {23, {18, 27, 27, 31, 18}, {2000}, {1877}, 10020,
      {{14, 0}, {18, 2000}, {31, 2000}, {45, 4000}, {24, 6000}}},
    {24, {23, 26, 27, 45, 21}, {2000}, {1772}, 10020,
      {{13, 0}, {13, 2000}, {19, 2000}, {42, 2000}, {36, 4000}, {32, 6000}}},
    {25, {33, 27, 20, 41, 23}, {2000}, {1409}, 10020,
      {{40, 0}, {38, 2000}, {26, 2000}, {14, 6000}, {19, 6000}}},
    {26, {27, 31, 26, 26, 37}, {2000}, {2182}, 10020,
      {{33, 0}, {14, 4000}, {20, 4000}, {13, 6000}, {22, 6000}}},
    {27, {20, 22, 18, 41, 23}, {2000}, {2373}, 10020,
      {{17, 0}, {16, 2000}, {39, 2000}, {34, 4000}, {40, 4000}, {22, 6000}}},
    {28, {16, 21, 19, 27, 12}, {2000}, {2397}, 10020,
      {{11, 0}, {29, 0}, {16, 2000}, {29, 4000}, {20, 4000}, {30, 6000}}},
    {29, {27, 29, 27, 28, 18}, {2000}, {2458}, 10020,
      {{17, 0}, {15, 0}, {26, 2000}, {15, 2000}, {37, 4000}, {13, 6000}, {40, 6000}, {16, 6000}}},
    {30, {14, 36, 58, 40, 24}, {2000}, {1793}, 10020, {{10, 2000}, {42, 2000}, {19, 2000}, {40, 6000}}},
    {31, {19, 26, 25, 22, 40}, {2000}, {2216}, 10020,
      {{31, 2000}, {23, 2000}, {14, 2000}, {29, 4000}, {25, 6000}, {23, 6000}}},
    {32, {18, 20, 20, 30, 25}, {2000}, {2366}, 10020, {{22, 0}, {33, 2000}, {35, 4000}}},
    {33, {14, 17, 38, 21, 38}, {2000}, {2924}, 10020, {{15, 0}, {20, 2000}, {29, 4000}, {24, 6000}}},
    {34, {27, 22, 15, 15, 30}, {2000}, {2227}, 10020,
      {{8, 0}, {4, 0}, {13, 2000}, {17, 4000}, {12, 4000}, {21, 6000}}},
    {35, {7, 8, 12, 11, 14}, {2000}, {2619}, 10020,
      {{22, 0}, {20, 2000}, {21, 4000}, {20, 4000}, {14, 6000}, {14, 6000}, {24, 6000}}},
    {36, {34, 24, 16, 36, 20}, {2000}, {1357}, 10020,
      {{33, 0}, {32, 2000}, {22, 2000}, {38, 4000}, {28, 6000}, {12, 6000}}},
    {37, {16, 21, 23, 26, 10}, {2000}, {1909}, 10020,
      {{32, 0}, {16, 2000}, {16, 4000}, {22, 6000}, {22, 6000}}},
    {38, {36, 15, 17, 17, 23}, {2000}, {1618}, 10020,
      {{12, 2000}, {18, 2000}, {28, 4000}, {19, 4000}, {37, 6000}, {24, 6000}}},
    {39, {30, 34, 26, 27, 28}, {2000}, {1528}, 10020, {{24, 0}, {24, 0}, {37, 2000}, {41, 4000}, {26, 6000}}},
    {40, {25, 24, 22, 26, 24}, {2000}, {2329}, 10020,
      {{28, 0}, {13, 2000}, {15, 2000}, {15, 2000}, {14, 6000}}},
    {41, {12, 37, 30, 37, 30}, {2000}, {2322}, 10020, {{40, 2000}, {29, 6000}}},
    {42, {26, 18, 25, 19, 25}, {2000}, {2312}, 10020, {{10, 2000}, {9, 4000}, {12, 6000}}},
    {43, {27, 38, 19, 32, 33}, {2000}, {1898}, 10020,
      {{8, 0}, {7, 0}, {8, 2000}, {15, 4000}, {11, 4000}, {8, 6000}}},
    {44, {29, 43, 34, 33, 25}, {2000}, {1286}, 10020, {{11, 4000}, {12, 6000}}},
    {45, {21, 14, 23, 30, 53}, {2000}, {1507}, 10020,
      {{44, 0}, {15, 2000}, {12, 4000}, {13, 4000}, {35, 6000}}},
    {46, {33, 41, 48, 25, 23}, {2000}, {1412}, 10020,
      {{19, 0}, {25, 2000}, {54, 2000}, {19, 2000}, {50, 4000}, {39, 6000}, {8, 6000}}},
    {47, {30, 38, 43, 43, 37}, {2000}, {1388}, 10020, {{34, 2000}, {12, 6000}, {16, 6000}}},
    {48, {31, 35, 33, 47, 33}, {2000}, {1991}, 10020,
      {{34, 2000}, {40, 2000}, {15, 4000}, {22, 4000}, {27, 4000}, {21, 6000}}},
    {49, {21, 34, 33, 28, 35}, {2000}, {2532}, 10020,
      {{11, 0}, {46, 2000}, {34, 2000}, {19, 2000}, {48, 4000}, {20, 6000}, {18, 6000}}},
    {50, {22, 44, 32, 14, 49}, {2000}, {2262}, 10020,
      {{16, 0}, {7, 0}, {13, 2000}, {11, 4000}, {24, 4000}, {36, 6000}, {9, 6000}}},
    {51, {8, 14, 18, 10, 18}, {2000}, {2188}, 10020, {{7, 0}, {13, 4000}, {17, 6000}}},
    {52, {9, 8, 15, 24, 20}, {2000}, {2329}, 10020, {{11, 0}, {11, 2000}, {26, 2000}, {6, 6000}}},
    {53, {11, 21, 7, 9, 15}, {2000}, {2188}, 10020, {{15, 4000}, {12, 6000}, {7, 6000}}},
    {54, {21, 14, 21, 13, 21}, {2000}, {2335}, 10020,
      {{40, 2000}, {33, 2000}, {47, 4000}, {6, 6000}, {16, 6000}}},
    {55, {6, 30, 13, 16, 32}, {2000}, {1464}, 10020, {{49, 0}, {18, 4000}, {17, 4000}, {8, 6000}}},
    {56, {17, 17, 21, 17, 24}, {2000}, {1600}, 10020,
      {{8, 2000}, {11, 2000}, {7, 6000}, {8, 6000}, {9, 6000}}},
    {57, {13, 22, 17, 21, 25}, {2000}, {2375}, 10020, {{22, 2000}, {10, 4000}, {22, 6000}}},
    {58, {16, 27, 11, 15, 7}, {2000}, {2202}, 10020,
      {{15, 2000}, {25, 2000}, {21, 4000}, {22, 4000}, {23, 6000}}},
    {59, {7, 4, 31, 28, 21}, {2000}, {2322}, 10020,
      {{34, 0}, {33, 2000}, {60, 2000}, {60, 4000}, {32, 6000}}},
    {60, {24, 8, 21, 30, 31}, {2000}, {1937}, 10020, {{12, 2000}, {14, 2000}, {17, 4000}}},
};

int pick(const std::vector<int>& values, int i) { return values.size() == 1 ? values[0] : values[i]; }

void layHills(const levels::LevelRecord& record, float winW, world::HillTerrain& terrain)
{
    terrain.hillKeyPointCount = 1;
    terrain.levelWidth = 0.0f;
    levels::forEachHalvedPiece(record, [&](const engine::Vec2* v, int n, engine::Size size) {
        terrain.generateHillsFromVerts(v, n, size, winW);
    });
    terrain.stretchHillVertice(2.0f, 1.5f);
    terrain.insertSideHillVertice();
}

TEST(LevelTable, EveryLevelHasTheTablesPiecesSizesAndModules)
{
    ASSERT_EQ(kTable.size(), 60u);
    for (const TableRow& row : kTable) {
        SCOPED_TRACE(row.level);
        const levels::LevelRecord& record = levelRecord(row.level);
        ASSERT_EQ(record.pieceCount, static_cast<int>(row.counts.size()));
        for (int i = 0; i < record.pieceCount; ++i) {
            EXPECT_EQ(record.pieces[i].count, row.counts[i]);
            EXPECT_EQ(record.pieces[i].size, engine::Size(pick(row.widths, i), pick(row.heights, i)));
        }
        ASSERT_EQ(record.moduleCount, static_cast<int>(row.modules.size()));
        for (int i = 0; i < record.moduleCount; ++i) {
            const levels::ModuleDef& module = record.modules[i];
            EXPECT_EQ(module.count, row.modules[i].first);
            EXPECT_EQ(module.position, engine::Vec2(row.modules[i].second, 0));
            EXPECT_EQ(module.size, record.pieces[0].size);
            EXPECT_EQ(module.textureNumber, 2);
        }
    }
}

TEST(LevelTable, LevelWidthsAndKeyPointCountsAtTheNarrowestScreen)
{
    static world::HillTerrain terrain;
    for (const TableRow& row : kTable) {
        SCOPED_TRACE(row.level);
        layHills(levelRecord(row.level), 480.0f, terrain);
        EXPECT_EQ(terrain.levelWidth, row.levelWidth);
        EXPECT_LE(terrain.hillKeyPointCount, 230);
        EXPECT_EQ(terrain.hillKeyPoints[terrain.hillKeyPointCount - 1].x, row.levelWidth);
    }
}

// The widest view (width 720 zoomed out to 0.75) spans 2040 points plus one key point either
// side; its border strip takes 9 vertices a segment out of the mesh's 4000.
TEST(LevelTable, TheWidestViewFitsTheTerrainMesh)
{
    static world::HillTerrain terrain;
    constexpr float winW = 720.0f, scale = 0.75f;
    constexpr float span = winW * 0.125f / scale + winW * 2.0f / scale;
    int most = 0;
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        layHills(levelRecord(level), winW, terrain);
        for (int from = 0, to = 0; from < terrain.hillKeyPointCount; ++from) {
            while (to < terrain.hillKeyPointCount && terrain.hillKeyPoints[to].x <= terrain.hillKeyPoints[from].x + span)
                ++to;
            most = std::max(most, to - from + 2);
        }
    }
    EXPECT_LE(most * 9, 4000);
}

TEST(LevelTable, StoredValuesStayInTheirRanges)
{
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        const levels::LevelRecord& record = levelRecord(level);
        for (int i = 0; i < record.pieceCount; ++i) {
            const levels::GroundPiece& piece = record.pieces[i];
            // A vertex may stand a hair outside its rectangle, as level 53's do.
            const float half = piece.size.width / 64.0f + 0.03f;
            for (int k = 0; k < piece.count; ++k) {
                EXPECT_GE(piece.vertices[k].x, -half);
                EXPECT_LE(piece.vertices[k].x, half);
                EXPECT_GE(piece.vertices[k].y, -34.29f);
                EXPECT_LE(piece.vertices[k].y, 43.93f);
                if (k > 0) {
                    EXPECT_GT(piece.vertices[k].x, piece.vertices[k - 1].x);
                }
            }
        }
        for (int i = 0; i < record.moduleCount; ++i) {
            const levels::ModuleDef& module = record.modules[i];
            for (int k = 0; k < module.count; ++k) {
                EXPECT_GE(module.vertices[k].x, -31.22f);
                EXPECT_LE(module.vertices[k].x, 31.28f);
                EXPECT_GE(module.vertices[k].y, -34.29f);
                EXPECT_LE(module.vertices[k].y, 43.93f);
            }
        }
    }
}

// Finished height in points: the piece's rectangle has its bottom at y = 0.
float finishedHeight(const levels::GroundPiece& piece, engine::Vec2 v)
{
    return (piece.size.height * 0.25f + v.y * 16.0f) * 1.5f;
}

TEST(LevelTable, EachPieceStartsAtTheHeightThePreviousOneEnded)
{
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        const levels::LevelRecord& record = levelRecord(level);
        // Stored to 0.01, pieces of different heights may differ by a quarter point; the
        // hand-made level 53 has steps of up to 0.07 stored units.
        const float tolerance = level == 53 ? 2.0f : 0.25f;
        for (int i = 1; i < record.pieceCount; ++i) {
            const levels::GroundPiece& before = record.pieces[i - 1];
            const levels::GroundPiece& after = record.pieces[i];
            EXPECT_NEAR(finishedHeight(before, before.vertices[before.count - 1]),
                        finishedHeight(after, after.vertices[0]), tolerance)
                << "between pieces " << i << " and " << i + 1;
        }
    }
}

TEST(LevelTable, BuildingALevelTwiceGivesTheSameKeyPoints)
{
    static world::HillTerrain first;
    static world::HillTerrain second;
    for (int level : {1, 22, 53}) {
        layHills(levelRecord(level), 568.0f, first);
        layHills(levelRecord(level), 568.0f, second);
        ASSERT_EQ(first.hillKeyPointCount, second.hillKeyPointCount);
        for (int i = 0; i < first.hillKeyPointCount; ++i)
            EXPECT_EQ(first.hillKeyPoints[i], second.hillKeyPoints[i]) << "level " << level << " slot " << i;
    }
}

TEST(LevelTable, ANumberOutsideTheGameGivesTheFirstLevel)
{
    EXPECT_EQ(&levelRecord(0), &levelRecord(1));
    EXPECT_EQ(&levelRecord(61), &levelRecord(1));
    EXPECT_EQ(&levelRecord(-7), &levelRecord(1));
    EXPECT_NE(&levelRecord(60), &levelRecord(1));
}

} // namespace
