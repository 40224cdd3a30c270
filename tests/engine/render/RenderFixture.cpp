/*
 * Gives a render test its own temporary asset folder and points the engine's shared objects at it
 * and at the fixture's recording platform, then undoes both after the test. The write helpers put
 * files into that folder for the engine to load.
 */
#include "RenderFixture.h"

#include <stb_image_write.h>

#include <fstream>
#include <unistd.h>

void RenderTest::SetUp()
{
    // Process id and test name keep test processes running side by side out of each other's files.
    root_ = std::filesystem::temp_directory_path() / ("cragtrek-render-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    engine::Director::shared().setPlatform(&platform_);
    engine::Director::shared().setContentScaleFactor(1.0f);
    engine::FileUtils::shared().setAssetRoot(root_.string());
}

void RenderTest::TearDown()
{
    // Textures go while the platform is still set. The director outlives the fixture that owns the
    // platform, so its pointer must be cleared afterwards.
    engine::TextureCache::shared().removeAll();
    engine::AutoreleasePool::shared().drain();
    engine::FileUtils::shared().clearAssetRoot();
    engine::Director::shared().setContentScaleFactor(1.0f);
    engine::Director::shared().setPlatform(nullptr);
    std::filesystem::remove_all(root_);
}

void RenderTest::writePng(const std::string& folder, const std::string& name, int w, int h)
{
    // Alpha is 200 as well, so these images are not fully opaque.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4, 200);
    const std::filesystem::path dir = folder.empty() ? root_ : root_ / folder;
    std::filesystem::create_directories(dir);
    ASSERT_NE(0, stbi_write_png((dir / name).c_str(), w, h, 4, pixels.data(), w * 4));
}

void RenderTest::writeFile(const std::string& folder, const std::string& name, const std::string& bytes)
{
    const std::filesystem::path dir = folder.empty() ? root_ : root_ / folder;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
}
