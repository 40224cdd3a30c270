/*
 * Checks applyDeadZone against a table of raw stick and trigger readings.
 */
#include "engine/platform/InputState.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(InputState, DeadZonesGiveZeroInsideAndStayContinuousOutside)
{
    struct Case {
        float raw, zone, expected;
    };
    // Beyond the zone the remaining travel is stretched to full range: 0.21 gives (0.21 - 0.2) /
    // (1 - 0.2) = 0.0125, and -1.2 is clamped to -1.
    const Case cases[] = {
        {0.0f, kStickDeadZone, 0.0f},     {0.19f, kStickDeadZone, 0.0f},  {-0.2f, kStickDeadZone, 0.0f},
        {0.21f, kStickDeadZone, 0.0125f}, {0.6f, kStickDeadZone, 0.5f},   {-0.6f, kStickDeadZone, -0.5f},
        {1.0f, kStickDeadZone, 1.0f},     {-1.2f, kStickDeadZone, -1.0f}, {0.55f, kTriggerDeadZone, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, applyDeadZone(c.raw, c.zone), 1e-5f) << c.raw;
}
