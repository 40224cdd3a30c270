/*
 * Tests how a sprite becomes a quad: its rect, flips, tint and opacity must show up in the four
 * recorded vertices. Sprites are drawn with a transform given directly, so positions can be read
 * straight off the corners. Further tests check that a change of blend mode starts a new batch,
 * that sprites wholly off the 480x320 screen produce no quad, and that changes made after a first
 * draw reach the next one.
 */
#include "RenderFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <vector>

using namespace engine;

class SpriteTest : public RenderTest {
protected:
    // Draws one sprite and returns its four vertices (bottom-left, bottom-right, top-left, top-right).
    std::vector<Vertex> drawOne(Sprite* s, const AffineTransform& t, float opacity = 1.0f)
    {
        device().lastQuads.clear();
        renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
        s->draw(renderer(), t, opacity);
        renderer().endFrame();
        return device().lastQuads;
    }
};

TEST_F(SpriteTest, TextureRectFlipTintAndOpacityReachTheQuad)
{
    // 100x50 pixel image at scale 2: 50x25 points.
    writePng("hd", "sheet.png", 100, 50);
    setScale(2);
    // The rect is in points, not pixels: the right half of the 50 point width and the top half of
    // the 25 point height.
    Sprite* s = Sprite::create("sheet.png", Rect(25, 0, 25, 12.5f));
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(Size(25, 12.5f), s->contentSize());
    EXPECT_EQ(Vec2(0.5f, 0.5f), s->anchorPoint());
    s->setColor(Color3B{255, 128, 0});

    AffineTransform moved = AffineTransform::identity();
    moved.tx = 100;
    moved.ty = 50;
    std::vector<Vertex> v = drawOne(s, moved, 0.5f);
    ASSERT_EQ(4u, v.size());
    // draw uses only the transform it is given, so the bottom-left corner lands on 100, 50 and the
    // anchor point does not shift it. The top-right corner is 25 and 12.5 further on.
    EXPECT_FLOAT_EQ(100, v[0].x);
    EXPECT_FLOAT_EQ(50, v[0].y);
    EXPECT_FLOAT_EQ(125, v[3].x);
    EXPECT_FLOAT_EQ(62.5f, v[3].y);
    // The right half of the top half: u 0.5..1, v 0..0.5 (v runs down the image).
    EXPECT_FLOAT_EQ(0.5f, v[0].u);
    EXPECT_FLOAT_EQ(1.0f, v[1].u);
    EXPECT_FLOAT_EQ(0.5f, v[0].v);
    EXPECT_FLOAT_EQ(0.0f, v[2].v);
    EXPECT_EQ(255, v[0].r);
    EXPECT_EQ(128, v[0].g);
    EXPECT_EQ(0, v[0].b);
    // Opacity 0.5 gives 255 * 0.5 = 127.5, rounded up to 128. The tint is not multiplied by it.
    EXPECT_EQ(128, v[0].a);

    s->setFlipX(true);
    s->setFlipY(true);
    // Drawn at full opacity this time, so alpha is back at 255. Both flips only swap texture
    // coordinates between corners and stay within the rect.
    v = drawOne(s, moved);
    EXPECT_FLOAT_EQ(1.0f, v[0].u);
    EXPECT_FLOAT_EQ(0.5f, v[1].u);
    EXPECT_FLOAT_EQ(0.0f, v[0].v);
    EXPECT_FLOAT_EQ(0.5f, v[2].v);
    EXPECT_EQ(255, v[0].a);
}

TEST_F(SpriteTest, BlendModeSplitsBatches)
{
    writePng("sd", "fire.png", 8, 8);
    Sprite* normal = Sprite::create("fire.png");
    Sprite* additive = Sprite::create("fire.png");
    additive->setBlendMode(BlendMode::Additive);

    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    // Neighbours with the same blend mode merge, which gives runs of 2, 2 and 1. The last sprite
    // can not join the first run, as that would move it beneath the additive ones.
    for (Sprite* s : {normal, normal, additive, additive, normal})
        s->draw(renderer(), AffineTransform::identity(), 1.0f);
    renderer().endFrame();

    ASSERT_EQ(3, device().recordedDraws());
    EXPECT_EQ(BlendMode::Additive, device().recordedDraw(1).blend);
    // Two sprites of four vertices each.
    EXPECT_EQ(8, device().recordedDraw(1).vertexCount);
}

namespace {

// A plain shift that puts a sprite's bottom-left corner at x, y.
AffineTransform movedTo(float x, float y)
{
    AffineTransform t = AffineTransform::identity();
    t.tx = x;
    t.ty = y;
    return t;
}

} // namespace

TEST_F(SpriteTest, OnlySpritesWhollyOffTheScreenAreDropped)
{
    writePng("sd", "tree.png", 40, 20);
    Sprite* s = Sprite::create("tree.png");
    struct Case {
        float x, y;
        bool drawn;
    };
    // The sprite's bottom-left corner; the screen is 480x320 and the sprite 40x20.
    for (const Case& c : {Case{-41, 0, false}, Case{481, 0, false}, Case{0, -21, false}, Case{0, 321, false},
                          Case{-30, 0, true}, Case{470, 310, true}, Case{-30, -15, true}, Case{200, 100, true}}) {
        // The dropped cases miss the screen by one point: at x = -41 the right edge is at -1, and
        // at y = 321 the bottom lies above 320. The drawn ones at an edge keep a strip or corner
        // in view: 10 points at x = -30, 10 x 10 at 470, 310.
        const std::vector<Vertex> v = drawOne(s, movedTo(c.x, c.y));
        EXPECT_EQ(c.drawn ? 4u : 0u, v.size()) << c.x << ", " << c.y;
        EXPECT_EQ(c.drawn ? 1u : 0u, renderer().lastFrameStats().drawCalls) << c.x << ", " << c.y;
    }
}

// One sprite is kept throughout, so texture coordinates remembered from an earlier draw would show
// up as old values in the checks.
TEST_F(SpriteTest, RectFlipAndImageChangesAfterADrawReachTheNextQuad)
{
    // A 64x32 image drawn once, so its uv is known before each change below.
    const std::vector<std::uint8_t> pixels(64 * 32 * 4, 255);
    Texture2D* texture = Texture2D::createWithData(pixels.data(), 64, 32);
    // In the 64x32 image this rect spans u 16/64 to 32/64 and v 8/32 to 16/32.
    Sprite* s = Sprite::createWithTexture(texture, Rect(16, 8, 16, 8));
    std::vector<Vertex> v = drawOne(s, movedTo(10, 10));
    ASSERT_EQ(4u, v.size());
    EXPECT_FLOAT_EQ(0.25f, v[0].u);
    EXPECT_FLOAT_EQ(0.5f, v[1].u);
    EXPECT_FLOAT_EQ(0.5f, v[0].v);
    EXPECT_FLOAT_EQ(0.25f, v[2].v);

    // Now u is 32/64 to 64/64 and v is 0 to 16/32.
    s->setTextureRect(Rect(32, 0, 32, 16));
    v = drawOne(s, movedTo(10, 10));
    EXPECT_FLOAT_EQ(0.5f, v[0].u);
    EXPECT_FLOAT_EQ(1.0f, v[1].u);
    EXPECT_FLOAT_EQ(0.5f, v[0].v);
    EXPECT_FLOAT_EQ(0.0f, v[2].v);

    s->setFlipX(true);
    v = drawOne(s, movedTo(10, 10));
    EXPECT_FLOAT_EQ(1.0f, v[0].u);
    EXPECT_FLOAT_EQ(0.5f, v[1].u);
    EXPECT_FLOAT_EQ(0.5f, v[0].v);

    // The two flips are tried one at a time, so u must return to its unflipped order while v turns
    // over.
    s->setFlipX(false);
    s->setFlipY(true);
    v = drawOne(s, movedTo(10, 10));
    EXPECT_FLOAT_EQ(0.5f, v[0].u);
    EXPECT_FLOAT_EQ(0.0f, v[0].v);
    EXPECT_FLOAT_EQ(0.5f, v[2].v);

    // The image grows under the sprite (as a label's does): the same rect is a smaller share.
    const std::vector<std::uint8_t> wider(128 * 32 * 4, 255);
    // The change is made on the texture and the sprite is not told. Its u must still become 32/128
    // to 64/128, while v keeps its values because the height is unchanged and the vertical flip is
    // still on.
    texture->updateData(wider.data(), 128, 32, 1.0f);
    v = drawOne(s, movedTo(10, 10));
    EXPECT_FLOAT_EQ(0.25f, v[0].u);
    EXPECT_FLOAT_EQ(0.5f, v[1].u);
    EXPECT_FLOAT_EQ(0.0f, v[0].v);
}
