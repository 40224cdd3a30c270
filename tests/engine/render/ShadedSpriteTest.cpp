/*
 * Tests an opaque sky image that is drawn partly as untextured colour bands and partly from its
 * texture. The first tests run PlainRows on the raw pixels: its bands must match the rows'
 * colours, its picture spans must hold whatever differs, and unsuitable images must be refused.
 * The fixture then writes the same sky as a PNG and draws it through ShadedSprite, checking the
 * recorded draws and the filled area. Half opacity or a rotation must bring back the ordinary
 * single textured quad.
 */
#include "RenderFixture.h"

#include "engine/render/PlainRows.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ShadedSprite.h"
#include "support/SkyImage.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kW = 160, kH = 96;

// The row stride is kW, so this reads only images of that width. Channels 0 to 3 are red, green,
// blue and alpha.
int channelOf(const std::vector<std::uint8_t>& rgba, int x, int y, int c)
{
    return rgba[(static_cast<std::size_t>(y) * kW + x) * 4 + static_cast<std::size_t>(c)];
}

// Finds the span covering a pixel by its row group first, then by its columns. Top and left are
// inclusive, bottom and right exclusive, so neighbours that share an edge do not both claim a
// pixel. The result points into rows and is null where nothing covers the pixel.
const PlainRows::Span* spanAt(const PlainRows& rows, int x, int y)
{
    for (int g = 0; g < rows.groupCount(); ++g) {
        const PlainRows::Group& group = rows.group(g);
        if (y < group.top || y >= group.bottom)
            continue;
        for (int s = group.firstSpan; s < group.firstSpan + group.spanCount; ++s)
            if (x >= rows.span(s).left && x < rows.span(s).right)
                return &rows.span(s);
    }
    return nullptr;
}

} // namespace

TEST(PlainRowsTest, ShadesEveryRowAndLeavesEveryPictureToTheTexture)
{
    const std::vector<std::uint8_t> sky = skyImage(kW, kH);
    PlainRows rows;
    rows.compute(sky.data(), kW, kH);
    ASSERT_TRUE(rows.usable());
    // The gradient's two straight stretches, give or take rounding.
    EXPECT_LE(rows.bandCount(), 4);
    for (int y = 0; y < kH; ++y) {
        SCOPED_TRACE("row " + std::to_string(y));
        int b = 0;
        // Relies on the bands running from top to bottom and the last one reaching the image's
        // end; otherwise b would run past the bands.
        while (rows.band(b).bottom <= y)
            ++b;
        // Half a pixel is added to sample the shading at the row's centre.
        const Color4B shaded = rows.band(b).at(static_cast<float>(y) + 0.5f);
        // Column 0 lies outside the glow and the cloud.
        EXPECT_NEAR(shaded.r, channelOf(sky, 0, y, 0), 1);
        EXPECT_NEAR(shaded.g, channelOf(sky, 0, y, 1), 1);
        EXPECT_NEAR(shaded.b, channelOf(sky, 0, y, 2), 1);
    }
    // Every pixel that is not its row's colour, and every one beside such a pixel, is drawn
    // from the texture; and those parts are far from the whole image.
    int pictured = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const PlainRows::Span* span = spanAt(rows, x, y);
            ASSERT_NE(nullptr, span) << x << "," << y;
            pictured += span->picture;
            // Each neighbour is compared with column 0 of its own row, so the gradient's change
            // from row to row does not count as a picture. The ring of one pixel leaves room for
            // linear filtering, which blends neighbouring texels.
            bool plain = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // At the image's border the neighbour outside is replaced by the nearest pixel
                    // inside.
                    const int px = std::clamp(x + dx, 0, kW - 1), py = std::clamp(y + dy, 0, kH - 1);
                    for (int c = 0; c < 3; ++c)
                        plain = plain && channelOf(sky, px, py, c) == channelOf(sky, 0, py, c);
                }
            // Checked one way only: a picture span may also take in plain pixels, and the limit
            // after the loops keeps that small, below 5120 of the 15360 pixels.
            if (!plain) {
                EXPECT_TRUE(span->picture) << x << "," << y;
            }
        }
    EXPECT_GT(pictured, 0);
    EXPECT_LT(pictured, kW * kH / 3);
}

TEST(PlainRowsTest, ImagesThatAreNoPlainShadingAreLeftAsTheyAre)
{
    struct Case {
        const char* name;
        void (*spoil)(std::vector<std::uint8_t>&);
    };
    const Case cases[] = {
        {"one pixel not quite opaque", [](std::vector<std::uint8_t>& p) { p[(40 * kW + 70) * 4 + 3] = 254; }},
        {"rows of unrelated colours",
         [](std::vector<std::uint8_t>& p) {
             // Red is uniform along a row but jumps between rows: 0, 97, 194, then 291 % 256 = 35.
             // No small set of straight colour ramps can follow that.
             for (int y = 0; y < kH; ++y)
                 for (int x = 0; x < kW; ++x)
                     p[(static_cast<std::size_t>(y) * kW + x) * 4] = static_cast<std::uint8_t>((y * 97) % 256);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> image = skyImage(kW, kH);
        c.spoil(image);
        PlainRows rows;
        rows.compute(image.data(), kW, kH);
        // A refused image still counts as examined: known() is true while usable() is false.
        EXPECT_TRUE(rows.known());
        EXPECT_FALSE(rows.usable());
    }
}

class ShadedSpriteTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        device().setFillCounting(true);
        const std::vector<std::uint8_t> sky = skyImage(kW, kH);
        std::filesystem::create_directories(root() / "sd");
        ASSERT_NE(0, stbi_write_png((root() / "sd" / "sky.png").c_str(), kW, kH, 4, sky.data(), kW * 4));
    }

    // Goes through visit, not draw, so the sprite's own position and rotation take part; opacity
    // stands for what a parent would hand down. Stats and quads are cleared first so that the
    // checks see this frame alone.
    void draw(Sprite* s, float opacity = 1.0f)
    {
        device().resetStats();
        device().lastQuads.clear();
        renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
        s->visit(renderer(), AffineTransform::identity(), opacity);
        renderer().endFrame();
    }
};

TEST_F(ShadedSpriteTest, FillsThePlainRowsUntexturedAndSamplesOnlyThePictures)
{
    ShadedSprite* sky = ShadedSprite::create("sky.png");
    ASSERT_NE(nullptr, sky);
    sky->setAnchorPoint({0, 0});
    // The sprite covers 20..180 by 30..126, wholly on the 480x320 screen, so clipping can not
    // change the filled area.
    sky->setPosition(20, 30);
    struct Case {
        const char* name;
        float cutFromBottom; // image points left out below, as the backdrop leaves them
    };
    for (const Case& c : {Case{"whole", 0.0f}, Case{"its foot behind the ground", 37.0f}}) {
        SCOPED_TRACE(c.name);
        // The rect starts at the image's top, so a smaller height drops its foot: a cut of 37
        // leaves 160 x 59 = 9440 pixels. The same sprite is used again, so the pieces must follow
        // the new rect.
        sky->setTextureRect(Rect(0, 0, kW, kH - c.cutFromBottom));
        draw(sky);
        // The bands come first with texture 0, the pictures second with the sky's own texture.
        // Neither needs blending, as the image is opaque.
        ASSERT_EQ(2, device().recordedDraws());
        EXPECT_EQ(0u, device().recordedDraw(0).texture);
        EXPECT_EQ(BlendMode::Opaque, device().recordedDraw(0).blend);
        EXPECT_EQ(sky->texture()->name(), device().recordedDraw(1).texture);
        EXPECT_EQ(BlendMode::Opaque, device().recordedDraw(1).blend);
        // Bands and pictures tile what shows, edge on edge: nothing twice, nothing missed.
        EXPECT_NEAR(kW * (kH - c.cutFromBottom), renderer().lastFrameStats().pixelsFilled, 1e-3);
    }
}

TEST_F(ShadedSpriteTest, DrawsAsAnySpriteWhereBandsWouldNotShowThePicture)
{
    struct Case {
        const char* name;
        float opacity;
        float rotation;
    };
    // Each case changes one thing only: half opacity needs blending, and a turn of 10 degrees
    // takes the rows off the horizontal.
    const Case cases[] = {{"fading in", 0.5f, 0.0f}, {"turned", 1.0f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShadedSprite* sky = ShadedSprite::create("sky.png");
        ASSERT_NE(nullptr, sky);
        sky->setPosition(200, 150);
        sky->setRotation(c.rotation);
        draw(sky, c.opacity);
        ASSERT_EQ(1, device().recordedDraws());
        EXPECT_EQ(sky->texture()->name(), device().recordedDraw(0).texture);
        EXPECT_EQ(4u, device().lastQuads.size());
    }
}
