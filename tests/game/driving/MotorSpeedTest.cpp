/*
 * Feeds the motor speed's own result back into it for 600 steps in each direction, checking the
 * forward clamp on the way, then takes one released step from 10.
 */
#include "simulation/MotorSpeed.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MotorSpeed, HeldInputsReachTheClampAndReleasedOnesDecay)
{
    float forward = 0.0f;
    float backward = 0.0f;
    for (int i = 0; i < 600; ++i) {
        forward = simulation::nextMotorSpeed(forward, false, true);
        backward = simulation::nextMotorSpeed(backward, true, false);
        ASSERT_LE(std::abs(forward), simulation::kMaxMotorSpeed);
    }
    EXPECT_FLOAT_EQ(forward, -simulation::kMaxMotorSpeed);
    EXPECT_FLOAT_EQ(backward, simulation::kMaxMotorSpeed);
    EXPECT_FLOAT_EQ(simulation::nextMotorSpeed(10.0f, false, false), 9.8f);
    // Both inputs together count as neither: 10 falls to 9.8 exactly as when released.
    EXPECT_FLOAT_EQ(simulation::nextMotorSpeed(10.0f, true, true), 9.8f);
}

} // namespace
