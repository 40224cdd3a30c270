/*
 * Checks how a screen size in pixels is turned into a design size in points and a content scale.
 * The design height is fixed at 320 and the width follows the screen's shape between 480 and 720.
 * The design size is read from the view, but the content scale from the shared director, so it has
 * to be read before the next case overwrites it.
 */
#include "app/ViewAutoScale.h"

#include "engine/platform/View.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(ViewAutoScale, WorkedValues)
{
    struct Case {
        float width, height;
        float designWidth;
        float contentScale;
    };
    // Width times 320 / height, cut to a whole number and then clamped: 1280 x 720 gives 568.9, so
    // 568; 1024 x 768 gives 426.7, raised to 480; 2560 x 1080 gives 758.5, lowered to 720. Height
    // alone does not settle the content scale: 640 gives 2 at a width of 1136 and 1 at 900.
    const Case cases[] = {
        {480, 320, 480, 1},  {800, 480, 533, 1},  {854, 480, 569, 1}, {1280, 720, 568, 2},  {1920, 1080, 568, 2},
        {1136, 640, 568, 2}, {1024, 768, 480, 2}, {900, 640, 480, 1}, {2560, 1080, 720, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::View view;
        view.setFrameSize({c.width, c.height});
        ASSERT_EQ(ViewAutoScale(&view, c.width, c.height), 0);
        EXPECT_EQ(view.designResolutionSize().width, c.designWidth);
        EXPECT_EQ(view.designResolutionSize().height, 320);
        EXPECT_EQ(engine::Director::shared().contentScaleFactor(), c.contentScale);
    }
}

TEST(ViewAutoScale, OutsideTheClampTheFrameIsLetterboxed)
{
    engine::View view;
    view.setFrameSize({2560, 1080});
    ViewAutoScale(&view, 2560, 1080);
    // 1080 / 320 = 3.375 pixels per point; 720 points use 2430 of 2560 pixels.
    EXPECT_FLOAT_EQ(view.scale(), 3.375f);
    // The 130 pixels left over are split evenly between the two sides.
    EXPECT_NEAR(view.offset().x, 65.0f, 0.5f);
    EXPECT_NEAR(view.offset().y, 0.0f, 0.5f);
}

TEST(ViewAutoScale, NoViewIsAnError) { EXPECT_EQ(ViewAutoScale(nullptr, 800, 480), -1); }

TEST(ViewAutoScale, DegenerateSizesStillGiveAUsableScreen)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // float(INT_MAX) rounds up to 2147483648, which no longer fits a 32-bit int, so these sizes
    // also probe conversions to whole numbers.
    const std::pair<float, float> sizes[] = {
        {0, 0},
        {800, 0},
        {0, 480},
        {-800, 480},
        {800, -480},
        {float(INT_MAX), 1},
        {1, float(INT_MAX)},
        {float(INT_MAX), float(INT_MAX)},
        {inf, 480},
        {800, inf},
        {nan, 480},
        {800, nan},
    };
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        engine::View view;
        ASSERT_EQ(ViewAutoScale(&view, w, h), 0);
        const float design = view.designResolutionSize().width;
        // Comparisons with NaN are false, so this pair of checks rejects a NaN width as well.
        EXPECT_GE(design, 480);
        EXPECT_LE(design, 720);
        EXPECT_EQ(view.designResolutionSize().height, 320);
        const float scale = engine::Director::shared().contentScaleFactor();
        EXPECT_TRUE(scale == 1.0f || scale == 2.0f);
    }
}

} // namespace
