#include "world/GroundFloor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

float surfaceAt(const std::vector<engine::Vec2>& points, float x)
{
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (x >= points[i].x && x <= points[i + 1].x)
            return points[i].y + (points[i + 1].y - points[i].y) * (x - points[i].x) / (points[i + 1].x - points[i].x);
    return 0.0f;
}

} // namespace

// Each slice of the screen is hidden up to the lowest point of the ground across it, never
// higher (that would cut away backdrop that shows) and no lower than that point.
TEST(GroundFloorTest, EachSliceIsHiddenUpToTheLowestGroundAcrossIt)
{
    // Hills with peaks and hollows that fall inside slices, and key points wider apart than a
    // slice as well as closer together.
    std::vector<engine::Vec2> points;
    for (float x = -200.0f; x < 2400.0f; x += 7.0f + std::fmod(std::abs(x) * 0.37f, 41.0f))
        points.push_back({x, 140.0f + 60.0f * std::sin(x * 0.011f) + 25.0f * std::sin(x * 0.053f)});
    struct Case {
        const char* name;
        engine::AffineTransform toScreen;
    };
    const Case cases[] = {{"as laid", {1, 0, 0, 1, 0, 0}},
                          {"moved along and down", {1, 0, 0, 1, -731.5f, -90.0f}},
                          {"zoomed out", {0.45f, 0, 0, 0.45f, -120.0f, 30.0f}},
                          {"the ground above the screen's foot and below it", {2.0f, 0, 0, 2.0f, -900.0f, -280.0f}}};
    const float width = 568.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::AffineTransform& m = c.toScreen;
        engine::ScreenFloor floor;
        const float lowest = world::groundFloor(points.data(), static_cast<int>(points.size()), m, width, floor);
        ASSERT_EQ(engine::ScreenFloor::kSlices, floor.slices);
        float lowestSeen = 1e9f;
        for (int s = 0; s < floor.slices; ++s) {
            float ground = 1e9f;
            for (int k = 0; k <= 200; ++k) {
                const float sx = (static_cast<float>(s) + static_cast<float>(k) / 200.0f) * floor.sliceWidth;
                ground = std::min(ground, m.d * surfaceAt(points, (sx - m.tx) / m.a) + m.ty);
            }
            ground = std::max(ground, 0.0f);
            lowestSeen = std::min(lowestSeen, ground);
            EXPECT_NEAR(floor.height[static_cast<std::size_t>(s)], ground, 0.05f) << "slice " << s;
            EXPECT_LE(floor.height[static_cast<std::size_t>(s)], ground + 1e-3f) << "slice " << s;
        }
        EXPECT_NEAR(lowest, lowestSeen, 0.05f);
    }
}
