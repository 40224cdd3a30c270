/*
 * Checks that a fixed seed is returned on repeated calls, and that clearing it brings back the
 * clock's whole seconds.
 */
#include "engine/platform/RandomSeed.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace engine;

TEST(RandomSeed, AFixedSeedWinsOverTheClockUntilItIsCleared)
{
    setFixedRandomSeed(7);
    EXPECT_EQ(7u, randomSeed());
    EXPECT_EQ(7u, randomSeed());

    setFixedRandomSeed(std::nullopt);
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    const std::uint32_t seed = randomSeed();
    EXPECT_GE(seed, before);
    // The second may tick over between the two clock reads, so one more is accepted.
    EXPECT_LE(seed, before + 1);
}
