#include "world/WayPoints.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vec2;

TEST(WayPoints, RouteLineIs250By10CentredNearTheBottom)
{
    // Every key point above 0: the line's bottom is the world's y = 0, not the lowest hill.
    const std::vector<Vec2> hill{{0, 500}, {2500, 1000}, {5000, 250}, {10000, 500}};
    Vec2 out[world::kMaxWayPoints];
    const int n = world::generateWayPoints(hill.data(), 4, {480, 320}, out);
    ASSERT_EQ(n, 4);
    EXPECT_FLOAT_EQ(out[0].x, 115.0f);
    EXPECT_FLOAT_EQ(out[0].y, 12.8f + 5.0f);
    EXPECT_FLOAT_EQ(out[1].y, 12.8f + 10.0f);
    EXPECT_FLOAT_EQ(out[3].x, 365.0f);
}

TEST(WayPoints, NearbyPointsCollapseIntoOne)
{
    // Across, 10000 points make 250: 40 points of level are one of the line.
    std::vector<Vec2> hill;
    for (int i = 0; i <= 250; ++i)
        hill.emplace_back(40.0f * i, 100.0f);
    hill.back().y = 0.0f;
    Vec2 out[world::kMaxWayPoints];
    const int n = world::generateWayPoints(hill.data(), static_cast<int>(hill.size()), {720, 320}, out);
    // Every eleventh point is more than 10 from the last one kept, plus the drop at the end.
    EXPECT_EQ(n, 24);
    EXPECT_FLOAT_EQ(out[0].x, 235.0f);
    EXPECT_FLOAT_EQ(out[1].x, 235.0f + 11.0f);
}

TEST(WayPoints, DegenerateOutlinesStayFinite)
{
    const std::vector<Vec2> flat{{0, 0}, {100, 0}};
    Vec2 out[world::kMaxWayPoints];
    EXPECT_EQ(world::generateWayPoints(flat.data(), 2, {480, 320}, out), 2);
    EXPECT_FLOAT_EQ(out[1].y, 12.8f);
    EXPECT_EQ(world::generateWayPoints(flat.data(), 0, {480, 320}, out), 0);
}

} // namespace
