/*
 * Gives each test built on it a reset shared director, a 480 x 320 view and an asset root of its
 * own, then takes them down again. The director, texture cache and file utilities are shared by
 * the whole process, so leftovers would reach the next test. Images have to be written before the
 * code under test loads them.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// A 480 x 320 headless director over a throw-away asset tree, so that image sizes are the
// test's own.
class AssetStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director& d = engine::Director::shared();
        d.reset();
        d.setPlatform(&platform_);
        d.setContentScaleFactor(1.0f);
        view_.setFrameSize({480, 320});
        view_.setDesignResolutionSize(480, 320);
        d.setView(&view_);
        root_ =
            std::filesystem::temp_directory_path() / ("cragtrek-world-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "sd");
        engine::FileUtils::shared().setAssetRoot(root_.string());
    }

    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::shared().removeAll();
        engine::FileUtils::shared().clearAssetRoot();
        engine::Director::shared().setContentScaleFactor(1.0f);
        std::filesystem::remove_all(root_);
    }

    void writeImage(const char* name, int w, int h)
    {
        // The cast makes the product a size_t rather than an int; a 64 x 40 image takes 10240
        // bytes.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4, 180);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_NE(0, stbi_write_png((root_ / "sd" / name).c_str(), w, h, 4, pixels.data(), w * 4));
    }

    // The director gets plain pointers to platform_ and view_.
    engine::HeadlessPlatform platform_{480, 320};
    engine::View view_;
    std::filesystem::path root_;
};
