#include "engine/base/PortableMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using engine::portableAtan2;
using engine::portableCos;
using engine::portableSin;

namespace {

// Distance in float steps; both values finite and of one sign or zero.
std::int64_t ulps(float a, float b)
{
    auto key = [](float f) {
        const auto bits = static_cast<std::int64_t>(std::bit_cast<std::int32_t>(f));
        return bits < 0 ? -(bits & 0x7fffffff) : bits;
    };
    const std::int64_t d = key(a) - key(b);
    return d < 0 ? -d : d;
}

TEST(PortableMath, SineAndCosineAreWithinOneStepOfTheTrueValue)
{
    std::int64_t worst = 0;
    for (float x = -400.0f; x < 400.0f; x += 0.00731f) {
        worst = std::max(worst, ulps(portableSin(x), static_cast<float>(std::sin(static_cast<double>(x)))));
        worst = std::max(worst, ulps(portableCos(x), static_cast<float>(std::cos(static_cast<double>(x)))));
    }
    EXPECT_LE(worst, 1);
}

TEST(PortableMath, Atan2IsWithinOneStepOfTheTrueValueInEveryQuadrant)
{
    std::int64_t worst = 0;
    for (float y = -40.0f; y < 40.0f; y += 0.0913f)
        for (float x = -40.0f; x < 40.0f; x += 0.1173f)
            worst = std::max(worst, ulps(portableAtan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))));
    EXPECT_LE(worst, 1);
}

TEST(PortableMath, EdgeCasesFollowTheLibraryConventions)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float pi = 3.14159265f;
    struct Case {
        float y, x, angle;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},  {-0.0f, 1.0f, -0.0f}, {0.0f, -1.0f, pi},         {-0.0f, -1.0f, -pi},
        {0.0f, -0.0f, pi},   {1.0f, 0.0f, pi / 2}, {-1.0f, 0.0f, -pi / 2},    {1.0f, inf, 0.0f},
        {inf, 1.0f, pi / 2}, {inf, inf, pi / 4},   {-inf, -inf, -3 * pi / 4}, {1.0f, -inf, pi},
    };
    for (const Case& c : cases) {
        const float a = portableAtan2(c.y, c.x);
        EXPECT_EQ(a, c.angle) << "atan2(" << c.y << ", " << c.x << ")";
        EXPECT_EQ(std::signbit(a), std::signbit(c.angle)) << "atan2(" << c.y << ", " << c.x << ")";
    }
    EXPECT_TRUE(std::isnan(portableAtan2(std::nanf(""), 1.0f)));
    EXPECT_TRUE(std::isnan(portableSin(inf)));
    EXPECT_TRUE(std::isnan(portableCos(std::nanf(""))));
    // Far outside any angle a body reaches, the result still is a sine.
    for (const float x : {1.0e7f, -3.0e12f, 1.0e30f}) {
        EXPECT_LE(std::fabs(portableSin(x)), 1.0f);
        EXPECT_LE(std::fabs(portableCos(x)), 1.0f);
    }
}

// The same bits on every CPU and in every build: the cross builds run this test under
// qemu, so a change that lets any target round differently fails here first.
TEST(PortableMath, BitsAreTheSameEverywhere)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](float f) { hash = (hash ^ std::bit_cast<std::uint32_t>(f)) * 1099511628211ull; };
    for (float x = -50.0f; x < 50.0f; x += 0.001237f) {
        mix(portableSin(x));
        mix(portableCos(x));
        mix(portableAtan2(x, 0.37f * x - 3.0f));
    }
    EXPECT_EQ(hash, 4536202873037125067ull);
}

} // namespace
