#include "driving/FollowCamera.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using driving::followTruck;
using engine::Vec2;

constexpr engine::Size kWin{480, 320};

TEST(FollowCamera, KeepsTheTargetAQuarterInAndAtMostMidHeight)
{
    // At the start nothing moves; the zoom stays 1 while the target is low.
    auto pose = followTruck({100, 150}, kWin, 10020, 1.0f);
    EXPECT_EQ(pose.backdropPosition, Vec2(0, 0));
    EXPECT_FLOAT_EQ(pose.scale, 1.0f);
    EXPECT_FLOAT_EQ(pose.viewLeftX, 0.0f);

    // Further on and high up: offset by the target, zoomed out by mid-height / y.
    pose = followTruck({2120, 200}, kWin, 10020, 1.0f);
    EXPECT_EQ(pose.backdropPosition, Vec2(-2000, -40));
    EXPECT_FLOAT_EQ(pose.scale, 0.8f);
    EXPECT_EQ(pose.layerPosition, Vec2(-1600, -32));
    EXPECT_FLOAT_EQ(pose.viewLeftX, 2000.0f);

    // Very high: the zoom stops at 0.75; at or below zero height it is 1.
    EXPECT_FLOAT_EQ(followTruck({2120, 1000}, kWin, 10020, 1.0f).scale, 0.75f);
    EXPECT_FLOAT_EQ(followTruck({2120, -5}, kWin, 10020, 0.8f).scale, 1.0f);
}

TEST(FollowCamera, StopsAtTheEndAndZoomsBackIn)
{
    // Past levelWidth - 1.5 screens: 3 % a frame back towards 1.
    auto pose = followTruck({9400, 900}, kWin, 10020, 0.75f);
    EXPECT_FLOAT_EQ(pose.scale, 0.75f * 1.03f);
    EXPECT_FLOAT_EQ(followTruck({9400, 900}, kWin, 10020, 0.99f).scale, 1.0f);
    // The end zone is found in double precision: at a width of 666.6667 it starts at
    // 9019.99997, so x = 9020 is inside (in float it would start at 9020 itself).
    EXPECT_FLOAT_EQ(followTruck({9020, 900}, {666.6667f, 320}, 10020, 0.75f).scale, 0.75f * 1.03f);
    // The view never shows beyond the end.
    pose = followTruck({10000, 100}, kWin, 10020, 1.0f);
    EXPECT_FLOAT_EQ(pose.backdropPosition.x, 480.0f - 10020.0f);
    EXPECT_FLOAT_EQ(pose.viewLeftX, 10020.0f - 480.0f);
}

TEST(FollowCamera, TheWholeLevelFitsWithTheBackdropFillingTheScreen)
{
    // A long, low level, as level 60 is: its width decides the zoom.
    auto terrain = std::make_unique<world::HillTerrain>();
    const Vec2 points[] = {{0, 420}, {9000, 150}, {18000, 300}, {26000, 260}};
    for (const Vec2& p : points)
        terrain->hillKeyPoints[terrain->hillKeyPointCount++] = p;
    terrain->levelWidth = 26000;
    for (const engine::Size win : {kWin, engine::Size{720, 320}}) {
        const auto pose = driving::wholeLevel(*terrain, win);
        const float left = pose.layerPosition.x, right = left + terrain->levelWidth * pose.scale;
        EXPECT_GT(left, 0.0f);
        EXPECT_LT(right, win.width);
        EXPECT_NEAR(left, win.width - right, 0.01f) << "centred";
        EXPECT_EQ(pose.backdropPosition.x, 0.0f) << "the backdrop's strips start at the screen's left edge";
        // The screen edges in level points, for the terrain mesh.
        EXPECT_NEAR(pose.layerPosition.x + pose.viewLeftX * pose.scale, 0.0f, 0.01f);
        EXPECT_NEAR(pose.layerPosition.y + pose.viewBottomY * pose.scale, 0.0f, 0.01f);
        EXPECT_LT(pose.viewBottomY, 0.0f) << "this far out the screen shows below the world's floor";
    }
}

} // namespace
