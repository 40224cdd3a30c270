/*
 * Builds menu items from image files and checks which images they get, which one shows in each
 * state, and what happens when a file is missing. SetUp writes small PNG files to a temporary
 * folder and makes it the asset root; TearDown undoes this, since the texture cache and file
 * settings are shared by the whole process.
 */
#include "UiFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/MenuItemImage.h"

#include <stb/stb_image_write.h>

#include <filesystem>
#include <unistd.h>

using namespace engine;

namespace {

class MenuItemImageTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("engine-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "sd");
        writePng("button.png", 64, 32);
        writePng("button_pressed.png", 64, 32);
        FileUtils::shared().setAssetRoot(root_.string());
    }
    void TearDown() override
    {
        TextureCache::shared().removeAll();
        FileUtils::shared().clearAssetRoot();
        std::filesystem::remove_all(root_);
        UiFixture::TearDown();
    }
    void writePng(const char* name, int w, int h)
    {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w * h * 4), 200);
        // The last argument is the length of a row in bytes: 64 pixels of four channels take 256.
        stbi_write_png((root_ / "sd" / name).c_str(), w, h, 4, rgba.data(), w * 4);
    }
    std::filesystem::path root_;
};

} // namespace

TEST_F(MenuItemImageTest, LoadsItsImagesAndLeavesOutMissingExtras)
{
    MenuItemImage* item = MenuItemImage::create("button.png", "button_pressed.png", "missing.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->contentSize(), Size(64, 32));
    EXPECT_NE(item->selectedImage(), nullptr);
    EXPECT_EQ(item->disabledImage(), nullptr);

    item->setEnabled(false); // no disabled image: the normal one stays
    EXPECT_TRUE(item->normalImage()->isVisible());
    item->setEnabled(true);
    item->selected();
    EXPECT_TRUE(item->selectedImage()->isVisible());
    EXPECT_FALSE(item->normalImage()->isVisible());
}

TEST_F(MenuItemImageTest, MissingNormalImageGivesNull)
{
    // Only the normal image is required: without it there is no item, even though the pressed
    // image exists.
    EXPECT_EQ(MenuItemImage::create("missing.png", "button_pressed.png"), nullptr);
    EXPECT_EQ(MenuItemImage::create(""), nullptr);
}
