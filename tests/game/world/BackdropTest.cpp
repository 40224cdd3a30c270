#include "world/Backdrop.h"
#include "world/mainSceneGround.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/View.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director& d = engine::Director::shared();
        d.reset();
        d.setPlatform(&platform_);
        view_.setFrameSize({480, 320});
        view_.setDesignResolutionSize(480, 320);
        d.setView(&view_);
        root_ = std::filesystem::temp_directory_path() / ("cragtrek-backdrop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "sd");
        engine::FileUtils::shared().setAssetRoot(root_.string());
    }
    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::TextureCache::shared().removeAll();
        engine::FileUtils::shared().clearAssetRoot();
        std::filesystem::remove_all(root_);
    }

    void writeImage(const char* name, int w, int h)
    {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4, 180);
        ASSERT_NE(0, stbi_write_png((root_ / "sd" / name).c_str(), w, h, 4, pixels.data(), w * 4));
    }

    // Where a backdrop child stands on screen once drawn.
    static float screenX(const engine::Node* node) { return node->convertToWorldSpace({0, 0}).x; }
    static float screenY(const engine::Node* node) { return node->convertToWorldSpace({0, 0}).y; }

    engine::HeadlessPlatform platform_{480, 320};
    engine::View view_;
    std::filesystem::path root_;
};

TEST_F(BackdropTest, StripsDriftAtFourAndEightPercentOfTheCamera)
{
    engine::Scene* scene = engine::Scene::create();
    mainSceneGround* ground = mainSceneGround::create();
    scene->addChild(ground, 2);
    const world::Backdrop backdrop = world::createBackdrop(320.0f);
    ground->addChild(backdrop.container, 0);
    engine::Director::shared().runWithScene(scene);

    const auto& children = backdrop.container->children();
    ASSERT_EQ(children.size(), 3u);
    const engine::Node* sky = children[0];
    for (float cameraX : {0.0f, -1000.0f}) {
        ground->setPosition(cameraX, 0.0f);
        engine::Director::shared().mainLoop(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(screenX(sky), 0.0f) << cameraX;
        EXPECT_FLOAT_EQ(screenX(backdrop.foregroundSprite0), 0.04f * cameraX);
        EXPECT_FLOAT_EQ(screenX(backdrop.foregroundSprite1), 0.08f * cameraX);
        EXPECT_FLOAT_EQ(screenY(backdrop.foregroundSprite0), 96.0f);
        EXPECT_FLOAT_EQ(screenY(backdrop.foregroundSprite1), 0.0f);
    }
    // Sky behind the near strip behind the front strip, all from their lower left corner.
    EXPECT_EQ(sky->zOrder(), 10);
    EXPECT_EQ(backdrop.foregroundSprite0->zOrder(), 15);
    EXPECT_EQ(backdrop.foregroundSprite1->zOrder(), 20);
    EXPECT_EQ(backdrop.foregroundSprite1->anchorPoint(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(backdrop.foregroundSprite0->scale(), 2.0f);
}

TEST_F(BackdropTest, StripsRepeat512TimesSideBySide)
{
    writeImage("foreground_game_0.png", 64, 40);
    writeImage("foreground_game_1.png", 64, 30);
    const world::Backdrop backdrop = world::createBackdrop(320.0f);
    for (const engine::Sprite* strip : {backdrop.foregroundSprite0, backdrop.foregroundSprite1}) {
        ASSERT_NE(strip->texture(), nullptr);
        EXPECT_FLOAT_EQ(strip->textureRect().size.width, 512.0f * strip->texture()->contentSize().width);
        EXPECT_EQ(strip->texture()->texParameters().wrapS, engine::TextureWrap::Repeat);
        EXPECT_EQ(strip->texture()->texParameters().wrapT, engine::TextureWrap::ClampToEdge);
    }
}

} // namespace
