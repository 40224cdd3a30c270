#include "world/HillTerrain.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using engine::Vec2;

// One piece of 1000 x 100 points whose vertices are given in points from its left edge.
std::unique_ptr<world::HillTerrain> onePiece(const std::vector<Vec2>& pointsFromLeft, float winW = 480.0f)
{
    auto terrain = std::make_unique<world::HillTerrain>();
    terrain->hillKeyPointCount = 1;
    std::vector<Vec2> metres;
    for (Vec2 p : pointsFromLeft)
        metres.push_back(Vec2((p.x - 500.0f) / 32.0f, (p.y - 50.0f) / 32.0f));
    terrain->generateHillsFromVerts(metres.data(), static_cast<int>(metres.size()), {1000.0f, 100.0f}, winW);
    return terrain;
}

TEST(HillTerrain, LongRunsAreSubdividedByScreenWidth)
{
    // 281.8 points: 10 steps of about 30 at width 480, 7 of about 45 at width 720.
    for (auto [winW, steps] : {std::pair{480.0f, 10}, std::pair{720.0f, 7}}) {
        const auto t = onePiece({{0, 60}, {281.8f, 60}}, winW);
        ASSERT_EQ(t->hillKeyPointCount, 2 + steps) << winW;
        EXPECT_NEAR(t->hillKeyPoints[2].x, 281.8f / steps, 1e-3f);
        EXPECT_NEAR(t->hillKeyPoints[1 + steps].x, 281.8f, 1e-3f);
    }
    EXPECT_FLOAT_EQ(onePiece({{0, 60}, {40, 60}})->levelWidth, 1002.0f);
}

TEST(HillTerrain, VertexRules)
{
    // Straight above its predecessor: moved one point right.
    auto t = onePiece({{0, 60}, {20, 60}, {20, 80}});
    EXPECT_EQ(t->hillKeyPoints[3], Vec2(21.0f, 80.0f));
    // A little to the left: kept where it is.
    t = onePiece({{0, 60}, {20, 60}, {15, 70}});
    EXPECT_EQ(t->hillKeyPoints[3], Vec2(15.0f, 70.0f));
    // Below zero: raised to 0, except the very first vertex of the level.
    t = onePiece({{0, -10}, {20, -30}});
    EXPECT_EQ(t->hillKeyPoints[1], Vec2(0.0f, -10.0f));
    EXPECT_EQ(t->hillKeyPoints[2], Vec2(20.0f, 0.0f));
    t->insertSideHillVertice();
    EXPECT_EQ(t->hillKeyPoints[0], Vec2(0.0f, -10.0f));
}

TEST(HillTerrain, CapacityKeepsTheClosingSlot)
{
    auto terrain = std::make_unique<world::HillTerrain>();
    terrain->hillKeyPointCount = 1;
    // A straight run of 30 000 points would need 1000 steps at width 480.
    const Vec2 run[] = {{-15.6f, 0.0f}, {15.6f, 0.0f}};
    for (int i = 0; i < 40; ++i)
        terrain->generateHillsFromVerts(run, 2, {1000.0f, 100.0f}, 480.0f);
    EXPECT_EQ(terrain->hillKeyPointCount, world::kMaxHillKeyPoints - 1);
    EXPECT_FLOAT_EQ(terrain->levelWidth, 40 * 1002.0f);
    terrain->insertSideHillVertice();
    EXPECT_EQ(terrain->hillKeyPointCount, world::kMaxHillKeyPoints);
    EXPECT_EQ(terrain->hillKeyPoints[world::kMaxHillKeyPoints - 1].x, terrain->levelWidth);
}

TEST(HillTerrain, HeightBetweenKeyPoints)
{
    auto t = onePiece({{0, 60}, {20, 100}, {40, 80}});
    t->insertSideHillVertice();
    EXPECT_FLOAT_EQ(t->heightAt(10.0f), 80.0f);
    EXPECT_FLOAT_EQ(t->heightAt(30.0f), 90.0f);
    EXPECT_FLOAT_EQ(t->heightAt(-5.0f), 60.0f);
    EXPECT_FLOAT_EQ(t->heightAt(5000.0f), 80.0f);
}

} // namespace
