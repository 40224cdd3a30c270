/*
 * Checks how the backdrop's strips move against the camera and how their textures repeat. The
 * first test hangs the container under the ground node, shifts that node in place of a camera and
 * runs one frame before it reads world positions. The second needs no running scene, only two
 * small images on disk before the backdrop is created.
 */
#include "world/Backdrop.h"
#include "world/mainSceneGround.h"

#include "AssetStage.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

class BackdropTest : public AssetStage {
protected:
    // Where a backdrop child stands on screen once drawn.
    static float screenX(const engine::Node* node) { return node->convertToWorldSpace({0, 0}).x; }
    static float screenY(const engine::Node* node) { return node->convertToWorldSpace({0, 0}).y; }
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
    // Stops on a wrong count, since children[0] must exist for the sky checks.
    ASSERT_EQ(children.size(), 3u);
    const engine::Node* sky = children[0];
    // At -1000 the strips have to stand at -40 and -80 while the sky stays at 0; the pass at 0
    // shows that they start at the left edge.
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
        // With a 64-point-wide image the rectangle is 512 x 64 = 32768 points wide, far beyond the
        // texture, so horizontal wrapping has to be Repeat to fill it.
        EXPECT_FLOAT_EQ(strip->textureRect().size.width, 512.0f * strip->texture()->contentSize().width);
        EXPECT_EQ(strip->texture()->texParameters().wrapS, engine::TextureWrap::Repeat);
        EXPECT_EQ(strip->texture()->texParameters().wrapT, engine::TextureWrap::ClampToEdge);
    }
}

} // namespace
