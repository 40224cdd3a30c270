/*
 * Opens one window with its GL context for a whole suite and lends it to the shared director for
 * the length of each test.
 */
#include "GlTestWindow.h"

#include "engine/render/TextureCache.h"

engine::SdlPlatform* GlTest::platform_ = nullptr;

void GlTest::SetUpTestSuite()
{
    platform_ = new engine::SdlPlatform();
    engine::SdlPlatform::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    ASSERT_TRUE(platform_->open(options)) << "no GL context (is SDL_VIDEODRIVER=offscreen set?)";
}

void GlTest::TearDownTestSuite()
{
    // The shared cache outlives the window, so its textures go first, while their GL context still
    // exists.
    engine::TextureCache::shared().removeAll();
    delete platform_;
    platform_ = nullptr;
}

void GlTest::SetUp()
{
    ASSERT_NE(nullptr, platform_);
    engine::Director::shared().setPlatform(platform_);
}

void GlTest::TearDown()
{
    engine::Director::shared().reset();
    engine::Director::shared().setPlatform(nullptr);
}

std::array<int, 4> GlTest::pixel(int x, int y)
{
    std::uint8_t rgba[4] = {};
    EXPECT_TRUE(device().readPixels(x, y, 1, 1, rgba));
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}
