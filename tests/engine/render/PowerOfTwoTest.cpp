/*
 * Checks what reaches the device when an image's sides are not powers of two. Without device
 * support the image goes to the top left of a larger power-of-two texture; maxS and maxT give the
 * share it fills, and draws pass that share on as a scale for texture coordinates. The support
 * level has to be set before a texture is created, since the upload depends on it; the tests then
 * read back the uploaded pixels or the recorded draws. The last test covers the log line for
 * repeat wrapping instead.
 */
#include "RenderFixture.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <array>

using namespace engine;

namespace {

// w x h pixels whose red channel is 10 * x + y + 1 and whose other channels are opaque
// white, so every pixel of the image differs from padding.
std::vector<std::uint8_t> numberedImage(int w, int h)
{
    // Pixel (2, 4) gets red 10 * 2 + 4 + 1 = 25. Values are distinct only for images up to 10 rows
    // high, and the cast wraps above 255, so tests that compare pixels need small images.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(10 * x + y + 1), 255, 255, 255});
    return rgba;
}

} // namespace

class PowerOfTwoTest : public RenderTest {
protected:
    // Reads a pixel of the latest upload, counted from the top left. The row stride is the
    // uploaded width, not the image's, so padding can be read too; x and y must lie inside that
    // upload.
    std::array<std::uint8_t, 4> uploadedPixel(int x, int y)
    {
        const auto* p = &device().lastImage[(static_cast<std::size_t>(y) * device().lastImageWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(PowerOfTwoTest, DevicesWithoutNpotGetPaddedTexturesAndTheImagesShareOfThem)
{
    struct Case {
        NpotSupport support;
        int w, h;
        Size uploaded;
        float maxS, maxT;
    };
    // Each side is rounded up by itself: 3 x 5 becomes 4 x 8, with shares 3 / 4 and 5 / 8, while
    // 17 x 2 grows only in width. Sides that are powers of two already, 1 among them, get no
    // padding.
    const Case cases[] = {
        {NpotSupport::None, 3, 5, {4, 8}, 0.75f, 0.625f}, {NpotSupport::None, 17, 2, {32, 2}, 17.0f / 32, 1},
        {NpotSupport::None, 16, 16, {16, 16}, 1, 1},      {NpotSupport::None, 1, 1, {1, 1}, 1, 1},
        {NpotSupport::ClampOnly, 3, 5, {3, 5}, 1, 1},     {NpotSupport::Full, 3, 5, {3, 5}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " support " +
                     std::to_string(static_cast<int>(c.support)));
        device().setNpotSupport(c.support);
        const std::vector<std::uint8_t> rgba = numberedImage(c.w, c.h);
        Texture2D* t = Texture2D::createWithData(rgba.data(), c.w, c.h);
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(c.uploaded, device().uploadedSizeOf(t->name()));
        EXPECT_FLOAT_EQ(c.maxS, t->maxS());
        EXPECT_FLOAT_EQ(c.maxT, t->maxT());
        EXPECT_EQ(c.w, t->pixelsWide()) << "the image keeps its own size";
        EXPECT_EQ(Size(c.w, c.h), t->contentSize());
    }
}

TEST_F(PowerOfTwoTest, PaddingIsTransparentBeyondAOnePixelCopyOfTheImagesEdge)
{
    device().setNpotSupport(NpotSupport::None);
    const std::vector<std::uint8_t> rgba = numberedImage(3, 5);
    Texture2D::createWithData(rgba.data(), 3, 5);
    ASSERT_EQ(4 * 8 * 4u, device().lastImage.size());

    using Px = std::array<std::uint8_t, 4>;
    EXPECT_EQ((Px{1, 255, 255, 255}), uploadedPixel(0, 0)) << "the image at the top left";
    EXPECT_EQ((Px{25, 255, 255, 255}), uploadedPixel(2, 4));
    // Red 22 is that of pixel (2, 1), 10 * 2 + 1 + 1. With the edge repeated, linear filtering at
    // the image's border blends with the same colour and not with clear padding.
    EXPECT_EQ((Px{22, 255, 255, 255}), uploadedPixel(3, 1)) << "the right edge repeated once";
    EXPECT_EQ((Px{5, 255, 255, 255}), uploadedPixel(0, 5)) << "the bottom edge repeated once";
    EXPECT_EQ((Px{25, 255, 255, 255}), uploadedPixel(3, 5)) << "and the corner";
    EXPECT_EQ((Px{0, 0, 0, 0}), uploadedPixel(0, 6));
    EXPECT_EQ((Px{0, 0, 0, 0}), uploadedPixel(3, 7));
}

TEST_F(PowerOfTwoTest, DrawsScaleTextureCoordinatesToTheImagesShare)
{
    device().setNpotSupport(NpotSupport::None);
    const std::vector<std::uint8_t> npot = numberedImage(3, 5);
    const std::vector<std::uint8_t> pot = numberedImage(4, 4);
    Sprite* padded = Sprite::createWithTexture(Texture2D::createWithData(npot.data(), 3, 5));
    Sprite* plain = Sprite::createWithTexture(Texture2D::createWithData(pot.data(), 4, 4));
    padded->setPosition(100, 100);
    plain->setPosition(200, 100);
    const Vec2 positions[] = {{0, 0}, {10, 0}, {0, 10}};
    const Vec2 uvs[] = {{0, 0}, {1, 0}, {0, 1}};

    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    padded->visit(renderer(), AffineTransform::identity(), 1.0f);
    plain->visit(renderer(), AffineTransform::identity(), 1.0f);
    renderer().drawMesh(AffineTransform::identity(), padded->texture(), positions, uvs, 3, Color4B{},
                        BlendMode::Normal);
    renderer().endFrame();

    ASSERT_EQ(3, device().recordedDraws());
    // In draw order: the padded sprite, the plain one, then the mesh, which uses the padded
    // texture again and so needs the same scale as the first.
    const float expected[3][2] = {{0.75f, 0.625f}, {1, 1}, {0.75f, 0.625f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(expected[i][0], device().recordedDraw(i).texCoordScaleS);
        EXPECT_FLOAT_EQ(expected[i][1], device().recordedDraw(i).texCoordScaleT);
    }
    EXPECT_FLOAT_EQ(1.0f, device().lastQuads[1].u) << "quads keep the image's own coordinates";
}

TEST_F(PowerOfTwoTest, UpdatingAPaddedTextureSendsThePaddedImageAgain)
{
    device().setNpotSupport(NpotSupport::None);
    const std::vector<std::uint8_t> first = numberedImage(3, 5);
    Texture2D* t = Texture2D::createWithData(first.data(), 3, 5);
    const unsigned id = t->name();
    std::vector<std::uint8_t> second = first;
    // Byte 0 is the red of the top-left pixel, which padding leaves at (0, 0).
    second[0] = 99;

    t->updateData(second.data(), 3, 5, 1.0f);

    EXPECT_EQ(id, t->name()) << "same size, same texture";
    EXPECT_EQ(Size(4, 8), device().uploadedSizeOf(id));
    EXPECT_EQ(99, uploadedPixel(0, 0)[0]);
    // Column 3, row 7 lies beyond the one-pixel edge copy, so alpha 0 here shows that the update
    // was padded as well.
    EXPECT_EQ(0, uploadedPixel(3, 7)[3]);
}

TEST_F(PowerOfTwoTest, RepeatingATextureWhoseSidesAreNotPowersOfTwoIsLogged)
{
    writePng("sd", "strip.png", 30, 16);
    writePng("sd", "tile.png", 32, 16);
    // The wrap modes are given for S, then T, so this one repeats across the columns only.
    const TexParams repeatS{TextureFilter::Linear, TextureFilter::Linear, TextureWrap::Repeat,
                            TextureWrap::ClampToEdge};
    LogCapture log;
    // Only the side that repeats has to be a power of two: 32 columns may repeat, and so may the
    // strip's 16 rows.
    TextureCache::shared().addImage("tile.png")->setTexParameters(repeatS);
    TextureCache::shared()
        .addImage("strip.png")
        ->setTexParameters(
            {TextureFilter::Linear, TextureFilter::Linear, TextureWrap::ClampToEdge, TextureWrap::Repeat});
    EXPECT_TRUE(log.lines().empty()) << "16 rows repeat, and 30 columns are clamped";

    TextureCache::shared().addImage("strip.png")->setTexParameters(repeatS);
    EXPECT_TRUE(log.contains("texture strip.png is 30x16: repeating needs power-of-two sides"));
    EXPECT_EQ(1u, log.lines().size());
}
