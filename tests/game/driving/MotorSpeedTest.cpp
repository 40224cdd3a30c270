#include "driving/MotorSpeed.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MotorSpeed, HeldInputsReachTheClampAndReleasedOnesDecay)
{
    float forward = 0.0f;
    float backward = 0.0f;
    for (int i = 0; i < 600; ++i) {
        forward = driving::nextMotorSpeed(forward, false, true);
        backward = driving::nextMotorSpeed(backward, true, false);
        ASSERT_LE(std::abs(forward), driving::kMaxMotorSpeed);
    }
    EXPECT_FLOAT_EQ(forward, -driving::kMaxMotorSpeed);
    EXPECT_FLOAT_EQ(backward, driving::kMaxMotorSpeed);
    EXPECT_FLOAT_EQ(driving::nextMotorSpeed(10.0f, false, false), 9.8f);
    EXPECT_FLOAT_EQ(driving::nextMotorSpeed(10.0f, true, true), 9.8f);
}

} // namespace
