#pragma once

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

// One offscreen SDL window with a GL context (desktop, or GLES 1.1) for the whole suite
// (software GL under SDL_VIDEODRIVER=offscreen), hooked into the director.
class GlTest : public ::testing::Test {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // RGBA of the frame pixel at (x, y), origin bottom-left.
    std::array<int, 4> pixel(int x, int y);
    static engine::SdlPlatform& platform() { return *platform_; }
    static engine::GraphicsDevice& device() { return platform_->graphics(); }

    static engine::SdlPlatform* platform_;
};

// Colours compared channel by channel with a little slack for rounding in the blender.
#define EXPECT_PIXEL_NEAR(expected, actual)                                                                            \
    do {                                                                                                               \
        const std::array<int, 4> e_ = (expected), a_ = (actual);                                                       \
        for (int c_ = 0; c_ < 3; ++c_)                                                                                 \
            EXPECT_NEAR(e_[c_], a_[c_], 3) << "channel " << c_;                                                        \
    } while (0)
