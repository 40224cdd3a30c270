/*
 * Checks how a module's outline becomes world geometry and how its edges are then dressed with
 * trees, pickups and obstacles. layoutModule turns halved vertices in metres into a polygon in
 * pixels and a closed ring of edges in metres. dressModule walks such edges, takes its choices
 * from a random source and hands the results to a builder. A scripted source and a recording
 * builder stand at those two ends, so the number of draws and the placed objects can both be
 * compared exactly.
 */
#include "world/ModuleLayout.h"

#include "RoadsideFakes.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using fixture::RecordingBuilder;
using fixture::ScriptedRandom;

TEST(ModuleLayout, Level53FirstModuleIsPlacedLikeAPieceAndStretched)
{
    // Module 1 of level 53, halved: position (2000, 0), size (1000, 1094).
    const Vec2 halved[] = {{-4.3734375f, -3.390625f}, {-0.925f, -2.58f}, {0.215f, -1.48f}};
    for (float contentScale : {1.0f, 2.0f}) {
        // Vertices are relative to the module's centre, so half the size is added before
        // stretching. For the first one x is -4.3734375 * 32 + 2000 + 500 = 2360.05, doubled to
        // 4720.1, and y is -3.390625 * 32 + 547 = 438.5, times 1.5 = 657.75.
        const auto layout = world::layoutModule(halved, 3, {1000, 1094}, {2000, 0}, {2.0f, 1.5f}, contentScale);
        ASSERT_EQ(layout.polygon.size(), 3u);
        EXPECT_NEAR(layout.polygon[0].x, 4720.1f * contentScale, 1e-2f);
        EXPECT_NEAR(layout.polygon[0].y, 657.75f * contentScale, 1e-2f);
        // Edges in metres, the first starting at the polygon's first point, the last closing it.
        ASSERT_EQ(layout.edges.size(), 3u);
        // The expected value has no contentScale in it: the polygon grows with the scale, the
        // edges in metres do not.
        EXPECT_NEAR(layout.edges[0].start.x * 32.0f, 4720.1f, 1e-2f);
        EXPECT_NEAR(layout.edges[0].start.y * 32.0f, 657.75f, 1e-2f);
        EXPECT_EQ(layout.edges[2].end, layout.edges[0].start);
        EXPECT_EQ(layout.edges[1].start, layout.edges[0].end);
    }
    EXPECT_TRUE(world::layoutModule(halved, 0, {1000, 1094}, {2000, 0}, {2, 1.5f}, 1).edges.empty());
}

// A module whose edges, stretched, run 100 points right, 20 right, 100 up and 120 left.
world::ModuleLayout runs()
{
    world::ModuleLayout layout;
    const Vec2 corners[] = {{1000, 200}, {1100, 200}, {1120, 200}, {1120, 300}, {1000, 200}};
    for (int i = 0; i < 4; ++i)
        layout.edges.push_back({corners[i] / 32.0f, corners[i + 1] / 32.0f});
    return layout;
}

TEST(ModuleLayout, OnlyEdgesRunningRightAreDressed)
{
    // Tree (1), number 15 (7 + 8), z -5 (0), height 1, small pickup (1), stone (1), kind 3.
    ScriptedRandom random({1, 7, 0, 1, 1, 1, 2}, 0);
    RecordingBuilder builder;
    world::dressModule(runs(), fixture::levelContext(30), random, builder);
    // The first edge alone uses up the seven draws, so the 20-point edge draws nothing although it
    // runs right.
    EXPECT_EQ(random.draws(), 7);
    ASSERT_EQ(builder.placed.size(), 3u);
    EXPECT_EQ(builder.placed[0].what, "tree15.png");
    EXPECT_EQ(builder.placed[0].z, -5);
    EXPECT_NEAR(builder.placed[0].point.x, 1050.0f, 1e-3f);
    EXPECT_NEAR(builder.placed[0].point.y, 200.0f, 1e-3f);
    EXPECT_EQ(builder.placed[1].what, "reward1");
    EXPECT_NEAR(builder.placed[1].point.y, 232.0f, 1e-3f);
    EXPECT_EQ(builder.placed[2].what, "stone3");
    EXPECT_NEAR(builder.placed[2].point.y, 232.0f, 1e-3f);
}

TEST(ModuleLayout, NoObstacleDrawNearTheStartOrBeforeLevelFour)
{
    world::ModuleLayout nearStart;
    nearStart.edges.push_back({Vec2(100, 100) / 32.0f, Vec2(200, 100) / 32.0f});
    for (auto [layout, level] : {std::pair{nearStart, 30}, std::pair{runs(), 3}}) {
        ScriptedRandom random({}, 0);
        RecordingBuilder builder;
        world::dressModule(layout, fixture::levelContext(level), random, builder);
        // Tree, height, small and large pickup: four draws, none for an obstacle.
        EXPECT_EQ(random.draws(), 4) << level;
    }
}

TEST(ModuleLayout, ObstaclesAreCountedPerModule)
{
    world::ModuleLayout longModule;
    for (int i = 0; i < 40; ++i)
        longModule.edges.push_back({Vec2(1000.0f + 100 * i, 100) / 32.0f, Vec2(1100.0f + 100 * i, 100) / 32.0f});
    ScriptedRandom random({}, 1);
    RecordingBuilder builder;
    world::dressModule(longModule, fixture::levelContext(15), random, builder);
    // The cap holds the stones at 6 although the draw stays 1, while a tree still stands on each
    // of the 40 edges.
    EXPECT_EQ(builder.count("stone"), 6);
    EXPECT_EQ(builder.count("tree"), 40);
}

} // namespace
