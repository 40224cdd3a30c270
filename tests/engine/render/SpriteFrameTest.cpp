/*
 * Tests sprite sheets: an image plus a text description that names rectangles in it. addAtlas
 * loads both and registers the frames, after which Sprite::create and MenuItemImage find a frame
 * by the name of the single image it replaces. The tests follow a frame's rectangle into texture
 * coordinates, check that sprites from one sheet share a draw call, and check that a bad sheet
 * registers nothing and leaves single images usable. Frames and textures sit in shared caches, so
 * they are emptied between tests.
 */
#include "RenderFixture.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// A 64x32 point sheet holding a 16x8 stone and an 8x8 wheel.
constexpr const char* kSdSheet = "# test sheet\nsize 64 32\nframe stone.png 4 2 16 8\nframe wheel.png 24 2 8 8\n";
// Every number is twice its sd counterpart, so at scale 2 both sheets describe the same rectangles
// in points: 8 4 32 16 becomes 4 2 16 8.
constexpr const char* kHdSheet = "size 128 64\nframe stone.png 8 4 32 16\nframe wheel.png 48 4 16 16\n";

} // namespace

class SpriteFrameTest : public RenderTest {
protected:
    void TearDown() override
    {
        // Frames hold pointers to textures, so they are dropped before the base class empties the
        // texture cache.
        SpriteFrameCache::shared().removeAll();
        RenderTest::TearDown();
    }

    void writeSheet(bool hd = true)
    {
        writePng("sd", "sheet.png", 64, 32);
        writeFile("sd", "sheet.atlas", kSdSheet);
        if (hd) {
            writePng("hd", "sheet.png", 128, 64);
            writeFile("hd", "sheet.atlas", kHdSheet);
        }
    }

    // Vertices come back as bottom-left, bottom-right, top-left, top-right. The result is a copy,
    // so a later draw does not change it. Clearing first makes a sprite that draws nothing return
    // an empty list.
    std::vector<Vertex> drawOne(Sprite* s)
    {
        device().lastQuads.clear();
        renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
        s->draw(renderer(), AffineTransform::identity(), 1.0f);
        renderer().endFrame();
        return device().lastQuads;
    }
};

TEST_F(SpriteFrameTest, FramesAreRegisteredInPointsFromEitherImageSet)
{
    struct Case {
        float scale;
        bool hdSheet;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{2, false}}) {
        writeSheet(c.hdSheet);
        setScale(c.scale);
        ASSERT_TRUE(SpriteFrameCache::shared().addAtlas("sheet")) << c.scale;
        EXPECT_EQ(2u, SpriteFrameCache::shared().size());
        const SpriteFrame* stone = SpriteFrameCache::shared().frame("stone.png");
        ASSERT_NE(nullptr, stone);
        EXPECT_EQ(TextureCache::shared().textureForKey("sheet.png"), stone->texture);
        EXPECT_EQ(Rect(4, 2, 16, 8), stone->rect) << "scale " << c.scale << (c.hdSheet ? " hd" : " sd only");
        EXPECT_EQ(nullptr, SpriteFrameCache::shared().frame("tree.png"));
        // Both caches are emptied so that the next case loads the sheet again at its own scale.
        SpriteFrameCache::shared().removeAll();
        TextureCache::shared().removeAll();
    }
}

TEST_F(SpriteFrameTest, ASpriteFromAFrameKeepsItsImageSizeAndDrawsOnlyItsRectangle)
{
    writeSheet();
    setScale(2);
    ASSERT_TRUE(SpriteFrameCache::shared().addAtlas("sheet"));
    Sprite* s = Sprite::create("stone.png");
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(SpriteFrameCache::shared().frame("stone.png")->texture, s->texture());
    EXPECT_EQ(Size(16, 8), s->contentSize());
    // The sprite's rect is counted from the stone's own corner, not the sheet's, so it starts at
    // 0, 0 although the stone is packed at 4, 2.
    EXPECT_EQ(Rect(0, 0, 16, 8), s->textureRect());

    // Stone at (4, 2) in a 64x32 sheet: u 4/64..20/64, v 2/32 (top) .. 10/32 (bottom).
    std::vector<Vertex> v = drawOne(s);
    ASSERT_EQ(4u, v.size());
    EXPECT_FLOAT_EQ(4.0f / 64, v[0].u);
    EXPECT_FLOAT_EQ(20.0f / 64, v[1].u);
    EXPECT_FLOAT_EQ(10.0f / 32, v[0].v);
    EXPECT_FLOAT_EQ(2.0f / 32, v[2].v);

    // Flipping swaps u between left and right within the stone's rectangle; it must not mirror
    // across the whole sheet, which would show other images.
    s->setFlipX(true);
    v = drawOne(s);
    EXPECT_FLOAT_EQ(20.0f / 64, v[0].u);
    EXPECT_FLOAT_EQ(4.0f / 64, v[1].u);
    s->setFlipX(false);

    // A rect given by the game is relative to the image, wherever the image was packed.
    s->setTextureRect(Rect(8, 4, 8, 4));
    EXPECT_EQ(Size(8, 4), s->contentSize());
    v = drawOne(s);
    // The frame's corner is added to the rect: u runs from (4 + 8) / 64 to 20 / 64, and v from (2
    // + 4) / 32 to 10 / 32.
    EXPECT_FLOAT_EQ(12.0f / 64, v[0].u);
    EXPECT_FLOAT_EQ(20.0f / 64, v[1].u);
    EXPECT_FLOAT_EQ(10.0f / 32, v[0].v);
    EXPECT_FLOAT_EQ(6.0f / 32, v[2].v);

    // A rect given at creation is relative to the frame too, so 0, 0 lands on the stone's corner
    // in the sheet.
    Sprite* part = Sprite::create("stone.png", Rect(0, 0, 8, 4));
    v = drawOne(part);
    EXPECT_FLOAT_EQ(4.0f / 64, v[0].u);
    EXPECT_FLOAT_EQ(2.0f / 32, v[2].v);

    // Another texture is addressed from its own corner.
    const std::vector<std::uint8_t> pixels(16 * 16 * 4, 255);
    // The rect 8, 4, 8, 4 stays, but the stone's offset must go with the old sheet: u is 8/16 to
    // 16/16 and the top v is 4/16. With the offset kept, u would start at 12/16.
    s->setTexture(Texture2D::createWithData(pixels.data(), 16, 16));
    v = drawOne(s);
    EXPECT_FLOAT_EQ(0.5f, v[0].u);
    EXPECT_FLOAT_EQ(1.0f, v[1].u);
    EXPECT_FLOAT_EQ(0.25f, v[2].v);
}

TEST_F(SpriteFrameTest, FramesOfOneAtlasShareADrawCall)
{
    writeSheet();
    ASSERT_TRUE(SpriteFrameCache::shared().addAtlas("sheet"));
    Sprite* stone = Sprite::create("stone.png");
    Sprite* wheel = Sprite::create("wheel.png");
    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    // The wheel between the two stones does not break the batch, because texture and blend mode
    // stay the same: three quads, 12 vertices, one call.
    for (Sprite* s : {stone, wheel, stone})
        s->draw(renderer(), AffineTransform::identity(), 1.0f);
    renderer().endFrame();
    EXPECT_EQ(1u, renderer().lastFrameStats().drawCalls);
    EXPECT_EQ(12u, device().lastQuads.size());
}

TEST_F(SpriteFrameTest, ImagesWithoutAFrameAndMenuItemsStillWork)
{
    writeSheet();
    writePng("sd", "tree.png", 10, 20);
    ASSERT_TRUE(SpriteFrameCache::shared().addAtlas("sheet"));

    Sprite* tree = Sprite::create("tree.png");
    EXPECT_EQ(TextureCache::shared().textureForKey("tree.png"), tree->texture());
    // An image outside the sheet is a texture of its own, so its u runs over the full 0..1.
    const std::vector<Vertex> v = drawOne(tree);
    ASSERT_EQ(4u, v.size());
    EXPECT_FLOAT_EQ(0.0f, v[0].u);
    EXPECT_FLOAT_EQ(1.0f, v[1].u);

    MenuItemImage* item = MenuItemImage::create("stone.png", "wheel.png", MenuItem::Callback());
    ASSERT_NE(nullptr, item);
    // The item takes the size of its normal image, the 16x8 stone, not that of the 8x8 wheel.
    EXPECT_EQ(Size(16, 8), item->contentSize());
}

TEST_F(SpriteFrameTest, AMissingOrBrokenAtlasLogsOneLineAndLeavesTheSingleImages)
{
    writePng("sd", "stone.png", 16, 8);
    struct Case {
        const char* name;
        const char* description; // null: no description file
        bool image;
        const char* line;
    };
    // The first case lacks both files yet reports only the image, since loading stops at the first
    // failure. Line numbers count comment lines too, as "unsized" shows. "outside" fails because
    // 60 + 8 is past the width of 64, "short" has three numbers where four are needed, and "wrong"
    // is well formed but does not match its 64x32 image.
    const Case cases[] = {
        {"gone", nullptr, false, "can not open file gone.png"},
        {"bare", nullptr, true, "can not open file bare.atlas"},
        {"word", "size 64 32\nframes stone.png 0 0 8 8\n", true, "bad atlas word.atlas line 2"},
        {"outside", "size 64 32\nframe stone.png 60 0 8 8\n", true, "bad atlas outside.atlas line 2"},
        {"short", "size 64 32\nframe stone.png 0 0 8\n", true, "bad atlas short.atlas line 2"},
        {"unsized", "# frames only\nframe stone.png 0 0 8 8\n", true, "bad atlas unsized.atlas line 2"},
        {"empty", "# nothing\n", true, "bad atlas empty.atlas line 1"},
        {"wrong", "size 32 32\nframe stone.png 0 0 8 8\n", true,
         "atlas wrong.atlas describes 32x32 pixels, its image has 64x32"},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        if (c.image)
            writePng("sd", name + ".png", 64, 32);
        if (c.description)
            writeFile("sd", name + ".atlas", c.description);
        // A new capture for each case, so the count below covers this atlas alone.
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::shared().addAtlas(name)) << name;
        ASSERT_EQ(1u, log.lines().size()) << name;
        EXPECT_EQ(c.line, log.lines()[0]);
    }
    // Not even "outside" or "wrong", whose frame lines have the right form, may leave a frame
    // behind; a leftover stone.png would hide the single image loaded next.
    EXPECT_EQ(0u, SpriteFrameCache::shared().size());
    Sprite* stone = Sprite::create("stone.png");
    EXPECT_EQ(TextureCache::shared().textureForKey("stone.png"), stone->texture());
    EXPECT_EQ(Size(16, 8), stone->contentSize());
}
