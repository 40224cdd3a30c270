/*
 * Checks the game's level records against the level table, and the hills built from them against
 * limits of the terrain. The table is read once, before the tests run, and its row i must describe
 * level i + 1. Tests that need hills go through layHills, which starts the terrain afresh each
 * time, so one terrain object can serve level after level. The remaining tests read the records
 * directly for ranges, joins between pieces and the fallback for numbers outside the game.
 */
#include "LevelTableFile.h"

#include "levels/LevelData.h"
#include "world/HillTerrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using levels::levelRecord;

const std::vector<fixture::TableRow> kTable = fixture::readLevelTable();

// Builds a whole level into a terrain that may still hold another one. The count restarts at 1 to
// keep slot 0 for the left side point, and the stretch must follow the last piece so that it
// covers them all.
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

TEST(LevelTable, EveryLevelHasItsRowsPiecesSizesModulesClockAndObstacles)
{
    // An unreadable table has no rows and ends the test here, before anything is indexed.
    ASSERT_EQ(kTable.size(), static_cast<std::size_t>(levels::kLevelCount));
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        const fixture::TableRow& row = kTable[i];
        SCOPED_TRACE(row.level);
        ASSERT_EQ(row.level, static_cast<int>(i) + 1);
        const levels::LevelRecord& record = levelRecord(row.level);
        EXPECT_EQ(record.timeLimit, row.timeLimit);
        EXPECT_EQ(record.obstacleLimit, row.obstacleLimit);
        // The loop below indexes the row by the record's count, so a mismatch has to stop the
        // test; the same goes for the modules further down.
        ASSERT_EQ(record.pieceCount, static_cast<int>(row.counts.size()));
        for (int k = 0; k < record.pieceCount; ++k) {
            EXPECT_EQ(record.pieces[k].count, row.counts[k]);
            EXPECT_EQ(record.pieces[k].size, engine::Size(row.sizes[k].first, row.sizes[k].second));
        }
        ASSERT_EQ(record.moduleCount, static_cast<int>(row.modules.size()));
        EXPECT_EQ(record.hasModules(), !row.modules.empty());
        for (int k = 0; k < record.moduleCount; ++k) {
            const levels::ModuleDef& module = record.modules[k];
            EXPECT_EQ(module.count, row.modules[k].first);
            EXPECT_EQ(module.position, engine::Vec2(row.modules[k].second, 0));
            EXPECT_EQ(module.size, record.pieces[0].size);
            EXPECT_EQ(module.textureNumber, 2);
        }
    }
}

TEST(LevelTable, LevelWidthsAndKeyPointCountsAtTheNarrowestScreen)
{
    static world::HillTerrain terrain;
    for (const fixture::TableRow& row : kTable) {
        SCOPED_TRACE(row.level);
        layHills(levelRecord(row.level), 480.0f, terrain);
        EXPECT_EQ(terrain.levelWidth, row.levelWidth);
        EXPECT_LE(terrain.hillKeyPointCount, 230);
        // The last slot is the right side point, which has to stand exactly at the level's end.
        EXPECT_EQ(terrain.hillKeyPoints[terrain.hillKeyPointCount - 1].x, row.levelWidth);
    }
}

// The widest view (width 720 zoomed out to 0.75) spans 2040 points plus one key point either
// side; its border strip takes 9 vertices a segment out of the mesh's 4000.
TEST(LevelTable, TheWidestViewFitsTheTerrainMesh)
{
    static world::HillTerrain terrain;
    constexpr float winW = 720.0f, scale = 0.75f;
    // 720 * 0.125 / 0.75 is 120 and 720 * 2 / 0.75 is 1920, which makes 2040.
    constexpr float span = winW * 0.125f / scale + winW * 2.0f / scale;
    int most = 0;
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        layHills(levelRecord(level), winW, terrain);
        // A sliding window: to is the first slot beyond the span that begins at from. It never
        // moves back, which works because x doesn't fall from slot to slot. With from at 10 and to
        // at 50 the view holds 40 points, 42 with a neighbour on either side.
        for (int from = 0, to = 0; from < terrain.hillKeyPointCount; ++from) {
            while (to < terrain.hillKeyPointCount &&
                   terrain.hillKeyPoints[to].x <= terrain.hillKeyPoints[from].x + span)
                ++to;
            most = std::max(most, to - from + 2);
        }
    }
    // 4000 / 9 is 444.4, so a view may hold at most 444 points.
    EXPECT_LE(most * 9, 4000);
}

TEST(LevelTable, StoredValuesStayInTheirRanges)
{
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        const levels::LevelRecord& record = levelRecord(level);
        for (int i = 0; i < record.pieceCount; ++i) {
            // Vertices are measured from the rectangle's middle, 32 points to a unit: a width of
            // 2000 reaches 1000 / 32 = 31.25 either way, or 31.28 with the margin.
            const levels::GroundPiece& piece = record.pieces[i];
            // A vertex may stand a hair outside its rectangle, as level 53's do.
            const float half = piece.size.width / 64.0f + 0.03f;
            for (int k = 0; k < piece.count; ++k) {
                EXPECT_GE(piece.vertices[k].x, -half);
                EXPECT_LE(piece.vertices[k].x, half);
                EXPECT_GE(piece.vertices[k].y, -34.29f);
                EXPECT_LE(piece.vertices[k].y, 43.93f);
                if (k > 0) {
                    // Strictly rising x rules out vertical or overhanging ground within a piece,
                    // and duplicate vertices too.
                    EXPECT_GT(piece.vertices[k].x, piece.vertices[k - 1].x);
                }
            }
        }
        for (int i = 0; i < record.moduleCount; ++i) {
            const levels::ModuleDef& module = record.modules[i];
            for (int k = 0; k < module.count; ++k) {
                // Modules are closed outlines that turn back on themselves, so only their limits
                // are checked, not the order of x.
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
    // Halving and measuring from the middle turn the height into a quarter, and 32 points a unit
    // into 16. Level 53's first vertex gives (547 + 545.25) * 1.5 = 1638.375.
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
        // One stored unit is 24 finished points, so a rounding of 0.01 makes 0.24 and a step of
        // 0.07 makes 1.68, both just inside their tolerances. A level of one piece has no joins to
        // check.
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
    // The second build runs after the first on the same record, so a build that altered the stored
    // vertices would show up as a difference.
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
    // Addresses are compared, so the fallback has to be the first level's own record and not an
    // equal copy.
    EXPECT_EQ(&levelRecord(0), &levelRecord(1));
    EXPECT_EQ(&levelRecord(levels::kLevelCount + 1), &levelRecord(1));
    EXPECT_EQ(&levelRecord(-7), &levelRecord(1));
    EXPECT_NE(&levelRecord(levels::kLevelCount), &levelRecord(1));
}

} // namespace
