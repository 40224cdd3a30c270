#include "RenderFixture.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr int kSide = 64;

struct Block {
    int x, y, w, h; // image pixels, origin top-left
};

} // namespace

// Sprites of mostly clear images draw only the bands that show anything, with the uv the
// whole quad gives each screen point, so the picture stays the same.
class SpriteCutTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        device().setFillCounting(true);
    }

    void writeImage(const std::string& name, const std::vector<Block>& blocks)
    {
        std::vector<std::uint8_t> rgba(kSide * kSide * 4, 0);
        for (const Block& b : blocks)
            for (int y = b.y; y < b.y + b.h; ++y)
                for (int x = b.x; x < b.x + b.w; ++x)
                    for (int c = 0; c < 4; ++c)
                        rgba[static_cast<std::size_t>((y * kSide + x) * 4 + c)] = 255;
        std::filesystem::create_directories(root() / "sd");
        ASSERT_NE(0, stbi_write_png((root() / "sd" / name).c_str(), kSide, kSide, 4, rgba.data(), kSide * 4));
    }

    void draw(Sprite* s, const AffineTransform& t)
    {
        device().lastQuads.clear();
        renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
        s->draw(renderer(), t, 1.0f);
        renderer().endFrame();
    }
};

TEST_F(SpriteCutTest, OnlyTheBandsThatShowAnythingAreDrawnWithTheWholeQuadsUv)
{
    writeImage("blob.png", {{40, 8, 8, 8}});
    const AffineTransform at{1, 0, 0, 1, 100, 100};
    const AffineTransform doubled{2, 0, 0, 2, 100, 100};
    struct Case {
        const char* name;
        bool flipX, flipY;
        AffineTransform t;
    };
    const Case cases[] = {
        {"plain", false, false, at},
        {"flipped across", true, false, at},
        {"flipped down", false, true, at},
        {"flipped both ways", true, true, at},
        {"twice the size", false, false, doubled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::create("blob.png");
        ASSERT_NE(nullptr, s);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        draw(s, c.t);
        const std::vector<Vertex>& v = device().lastQuads;
        ASSERT_EQ(4u, v.size());
        const double scale = c.t.a;
        EXPECT_LT(renderer().lastFrameStats().pixelsFilled, 0.2 * kSide * kSide * scale * scale);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Vertex& p : v) {
            // Where the whole quad would sample at this point.
            const float fx = (p.x - 100.0f) / (kSide * static_cast<float>(scale));
            const float fy = (p.y - 100.0f) / (kSide * static_cast<float>(scale));
            EXPECT_NEAR(p.u, c.flipX ? 1.0f - fx : fx, 1e-5f);
            EXPECT_NEAR(p.v, c.flipY ? fy : 1.0f - fy, 1e-5f);
            minX = std::min(minX, p.u * kSide);
            maxX = std::max(maxX, p.u * kSide);
            minY = std::min(minY, p.v * kSide);
            maxY = std::max(maxY, p.v * kSide);
        }
        // The texels drawn hold the block, and the reach of linear filtering around it.
        EXPECT_LE(minX, 39.0f);
        EXPECT_GE(maxX, 49.0f);
        EXPECT_LE(minY, 7.0f);
        EXPECT_GE(maxY, 17.0f);
    }
}

TEST_F(SpriteCutTest, HowMuchIsDrawnFollowsWhatTheImageShows)
{
    writeImage("clear.png", {});
    writeImage("corners.png", {{0, 0, 8, 8}, {56, 56, 8, 8}});
    writeImage("full.png", {{0, 0, kSide, kSide}});
    writeImage("blob.png", {{40, 8, 8, 8}});
    struct Case {
        const char* file;
        BlendMode blend;
        float rotation;
        unsigned quads;
        double fillAtMost; // share of the whole quad's pixels
    };
    const Case cases[] = {
        {"clear.png", BlendMode::Normal, 0, 0, 0.0},
        {"corners.png", BlendMode::Normal, 0, 2, 0.2},
        {"full.png", BlendMode::Normal, 0, 1, 1.0},
        {"blob.png", BlendMode::Additive, 0, 1, 0.2},
        // Blending off draws the clear texels too: the whole quad.
        {"blob.png", BlendMode::Opaque, 0, 1, 1.0},
        // A turned sprite draws the pieces' bounds in one quad: no seam between pieces.
        {"corners.png", BlendMode::Normal, 30, 1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " rotated " + std::to_string(c.rotation));
        Sprite* s = Sprite::create(c.file);
        ASSERT_NE(nullptr, s);
        s->setBlendMode(c.blend);
        s->setPosition(200, 150);
        s->setRotation(c.rotation);
        draw(s, s->nodeToWorldTransform());
        EXPECT_EQ(c.quads * 4, device().lastQuads.size());
        EXPECT_LE(renderer().lastFrameStats().pixelsFilled, c.fillAtMost * kSide * kSide + 1e-3);
        if (c.quads > 0) {
            EXPECT_GT(renderer().lastFrameStats().pixelsFilled, 0.0);
        }
    }
}

TEST_F(SpriteCutTest, AnImageWhosePixelsWillNotDecodeSaysSoOnceAtItsFirstDrawAndDrawsNothing)
{
    std::vector<std::uint8_t> rgba(kSide * kSide * 4, 255);
    const std::filesystem::path file = root() / "sd" / "cut.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_NE(0, stbi_write_png(file.c_str(), kSide, kSide, 4, rgba.data(), kSide * 4));
    // The signature and header chunk stand; the pixel data is cut short.
    std::filesystem::resize_file(file, 45);

    LogCapture log;
    Sprite* s = Sprite::create("cut.png");
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(Size(kSide, kSide), s->contentSize());
    EXPECT_TRUE(log.lines().empty()) << "nothing is decoded before the first draw";
    for (int frame = 0; frame < 3; ++frame)
        draw(s, AffineTransform::identity());
    ASSERT_EQ(1u, log.lines().size());
    EXPECT_EQ(0u, log.lines()[0].rfind("image cut.png is damaged", 0)) << log.lines()[0];
    EXPECT_EQ(0u, renderer().lastFrameStats().drawCalls);
}

TEST_F(SpriteCutTest, ARepeatingStripDrawsOnlyItsColumnsInViewDownFromWhereEachShowsAnything)
{
    // A solid foot 16 rows high and one post from row 16 down, repeated 50 times.
    writeImage("strip.png", {{0, 48, kSide, 16}, {16, 16, 8, 32}});
    struct Case {
        const char* name;
        TextureWrap wrapS;
        unsigned quadsAtMost;
        double fillAtMost;
    };
    // Columns are 4 pixels wide: 480 / 4 and one cut short at an edge. Each reaches one cell
    // (4 pixels) past what shows, for linear filtering: the foot is 20 rows, the posts (at most
    // 9 in view) 16 pixels wide and 32 rows more.
    const Case cases[] = {{"repeating", TextureWrap::Repeat, 121, 480.0 * 20 + 9 * 16 * 32},
                          // Clamped, the rect does not repeat the image: drawn whole.
                          {"clamped", TextureWrap::ClampToEdge, 1, 480.0 * kSide}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::create("strip.png");
        ASSERT_NE(nullptr, s);
        s->texture()->setTexParameters(
            {TextureFilter::Nearest, TextureFilter::Nearest, c.wrapS, TextureWrap::ClampToEdge});
        s->setTextureRect(Rect(0, 0, 50.0f * kSide, kSide));
        draw(s, AffineTransform{1, 0, 0, 1, -1001, 0});
        EXPECT_LE(device().lastQuads.size(), c.quadsAtMost * 4);
        EXPECT_LE(renderer().lastFrameStats().pixelsFilled, c.fillAtMost + 1e-3);
        EXPECT_GE(renderer().lastFrameStats().pixelsFilled, 480.0 * 16);
    }
}

TEST_F(SpriteCutTest, ACoveredBoxIsLeftOutWhereverTheSpriteIsFlipped)
{
    writeImage("full.png", {{0, 0, kSide, kSide}});
    // An opaque background under a button as a glow under an icon.
    for (const auto& [flip, blend] : {std::pair(false, BlendMode::Normal), std::pair(true, BlendMode::Normal),
                                      std::pair(false, BlendMode::Opaque), std::pair(true, BlendMode::Opaque)}) {
        SCOPED_TRACE(flip ? "flipped" : "plain");
        SCOPED_TRACE(blend == BlendMode::Opaque ? "opaque" : "blended");
        Sprite* s = Sprite::create("full.png");
        ASSERT_NE(nullptr, s);
        s->setBlendMode(blend);
        s->setFlipX(flip);
        s->setFlipY(flip);
        // Off centre, so a flip that moved the hole would show.
        s->setCoveredBox(Rect(8, 16, 32, 24));
        draw(s, AffineTransform{1, 0, 0, 1, 100, 100});
        EXPECT_EQ(4u * 4u, device().lastQuads.size());
        EXPECT_DOUBLE_EQ(renderer().lastFrameStats().pixelsFilled, kSide * kSide - 32.0 * 24.0);
        for (std::size_t q = 0; q < device().lastQuads.size(); q += 4) {
            // No quad reaches into the box.
            const Vertex& a = device().lastQuads[q];
            const Vertex& d = device().lastQuads[q + 3];
            const Rect box(std::min(a.x, d.x) - 100, std::min(a.y, d.y) - 100, std::abs(d.x - a.x),
                           std::abs(d.y - a.y));
            const bool inside = box.maxX() > 8 && box.minX() < 40 && box.maxY() > 16 && box.minY() < 40;
            EXPECT_FALSE(inside) << box.minX() << " " << box.minY();
        }
    }
}
