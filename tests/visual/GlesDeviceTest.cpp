#include "GlTestWindow.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/FontCache.h"
#include "engine/render/GlyphSheet.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ShadedSprite.h"
#include "engine/scene/Sprite.h"
#include "support/SkyImage.h"

#include <GLES/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;

namespace {

const Rect kFrame(0, 0, GlTest::kWidth, GlTest::kHeight);
const Size kPoints(GlTest::kWidth, GlTest::kHeight);

// A folder of PNG images that sprites load by name, gone with the test, and the textures
// made from it with it.
class ImageFolder {
public:
    explicit ImageFolder(const char* tag)
        : dir_(std::filesystem::temp_directory_path() /
               ("cragtrek-gl-" + std::string(tag) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dir_ / "sd");
        FileUtils::shared().setAssetRoot(dir_.string());
    }
    ~ImageFolder()
    {
        TextureCache::shared().removeAll();
        FileUtils::shared().clearAssetRoot();
        std::filesystem::remove_all(dir_);
    }
    void addFont(const char* from, const char* name) const
    {
        std::filesystem::create_directories(dir_ / "fonts");
        std::filesystem::copy_file(from, dir_ / "fonts" / name);
    }
    bool write(const char* name, const std::vector<std::uint8_t>& rgba, int width, int height) const
    {
        return stbi_write_png((dir_ / "sd" / name).c_str(), width, height, 4, rgba.data(), width * 4) != 0;
    }

private:
    std::filesystem::path dir_;
};

// The largest difference of any one channel between two pictures of the same size.
int worstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

// Pixels of which some channel differs by more than slack.
int pixelsDiffering(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int slack)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        count += std::abs(a[i] - b[i]) > slack || std::abs(a[i + 1] - b[i + 1]) > slack ||
                 std::abs(a[i + 2] - b[i + 2]) > slack;
    return count;
}

} // namespace

class GlesDeviceTest : public GlTest {
protected:
    Renderer renderer_{device()};

    void fill(Color4B color, BlendMode blend)
    {
        const std::array<Vec2, 4> corners{Vec2(0, 0), Vec2(kWidth, 0), Vec2(0, kHeight), Vec2(kWidth, kHeight)};
        renderer_.drawQuad(nullptr, corners, Rect(0, 0, 1, 1), color, blend);
    }
};

TEST_F(GlesDeviceTest, BlendModesMixAsNamed)
{
    struct Case {
        const char* name;
        Color4B under;
        Color4B over;
        BlendMode blend;
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        {"normal", {0, 0, 255, 255}, {255, 0, 0, 128}, BlendMode::Normal, {128, 0, 127, 255}},
        {"additive", {100, 0, 0, 255}, {100, 200, 0, 128}, BlendMode::Additive, {150, 100, 0, 255}},
        {"premultiplied", {0, 0, 200, 255}, {100, 0, 0, 128}, BlendMode::Premultiplied, {100, 0, 100, 255}},
        {"opaque", {0, 0, 200, 255}, {10, 20, 30, 0}, BlendMode::Opaque, {10, 20, 30, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer_.beginFrame(kFrame, kPoints);
        fill(c.under, BlendMode::Opaque);
        fill(c.over, c.blend);
        renderer_.endFrame();
        EXPECT_PIXEL_NEAR(c.expected, pixel(kWidth / 2, kHeight / 2));
    }
}

TEST_F(GlesDeviceTest, ImagesAreUprightAndTextureRectsPickTheRightPart)
{
    // 2x2: top row red, bottom row blue; left column a little green.
    const std::uint8_t rgba[] = {255, 60, 0,   255, 255, 0, 0,   255,  // top row
                                 0,   60, 255, 255, 0,   0, 255, 255}; // bottom row
    Texture2D* texture = Texture2D::createWithData(rgba, 2, 2);
    texture->setAliasTexParameters();
    Sprite* whole = Sprite::createWithTexture(texture);
    whole->setScale(100);
    whole->setPosition(120, 160);
    Sprite* topRight = Sprite::createWithTexture(texture, Rect(1, 0, 1, 1));
    topRight->setScale(100);
    topRight->setPosition(360, 160);

    renderer_.beginFrame(kFrame, kPoints);
    whole->visit(renderer_, AffineTransform::identity(), 1.0f);
    topRight->visit(renderer_, AffineTransform::identity(), 1.0f);
    renderer_.endFrame();

    EXPECT_PIXEL_NEAR((std::array<int, 4>{255, 60, 0, 255}), pixel(95, 185)); // upper left of the whole image
    EXPECT_PIXEL_NEAR((std::array<int, 4>{0, 0, 255, 255}), pixel(145, 135)); // lower right
    EXPECT_PIXEL_NEAR((std::array<int, 4>{255, 0, 0, 255}), pixel(360, 160)); // the top-right texel alone
}

TEST_F(GlesDeviceTest, MeshesRepeatTheirTextureAndLinesHaveWidth)
{
    const std::uint8_t rgba[] = {0, 255, 0, 255, 255, 255, 255, 255}; // 2x1: green, white
    Texture2D* texture = Texture2D::createWithData(rgba, 2, 1);
    texture->setTexParameters(
        {TextureFilter::Nearest, TextureFilter::Nearest, TextureWrap::Repeat, TextureWrap::Repeat});
    // A rectangle 0..200 x 0..100 whose u runs 0..4: the texture repeats four times.
    const Vec2 positions[] = {{0, 0}, {200, 0}, {0, 100}, {200, 0}, {200, 100}, {0, 100}};
    const Vec2 uvs[] = {{0, 0}, {4, 0}, {0, 1}, {4, 0}, {4, 1}, {0, 1}};

    renderer_.beginFrame(kFrame, kPoints);
    renderer_.drawMesh(AffineTransform::identity(), texture, positions, uvs, 6, Color4B{}, BlendMode::Normal);
    const Vec2 line[] = {{300, 50}, {460, 50}};
    renderer_.drawLines(AffineTransform::identity(), line, 2, 6.0f, Color4B{255, 0, 255, 255}, false);
    renderer_.endFrame();

    EXPECT_PIXEL_NEAR((std::array<int, 4>{0, 255, 0, 255}), pixel(10, 50));     // first green half
    EXPECT_PIXEL_NEAR((std::array<int, 4>{255, 255, 255, 255}), pixel(35, 50)); // first white half
    EXPECT_PIXEL_NEAR((std::array<int, 4>{0, 255, 0, 255}), pixel(160, 50));    // fourth repeat
    EXPECT_PIXEL_NEAR((std::array<int, 4>{255, 0, 255, 255}), pixel(380, 52));  // inside the 6 px line
    EXPECT_PIXEL_NEAR((std::array<int, 4>{0, 0, 0, 255}), pixel(380, 60));      // outside it
}

// ctest runs this suite twice: as the context comes, and with Mesa told to drop
// GL_OES_texture_npot, as strict OpenGL ES 1.1 is.
TEST_F(GlesDeviceTest, NpotSupportIsWhatTheContextAccepts)
{
    GLuint probe = 0;
    glGenTextures(1, &probe);
    glBindTexture(GL_TEXTURE_2D, probe);
    const std::uint8_t rgba[3 * 3 * 4] = {};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const bool accepted = glGetError() == GL_NO_ERROR;
    glDeleteTextures(1, &probe);
    device().restoreDefaults();

    EXPECT_EQ(accepted ? NpotSupport::Full : NpotSupport::None, device().npotSupport());
}

TEST_F(GlesDeviceTest, ImagesWhoseSidesAreNotPowersOfTwoDrawAsTheyAre)
{
    // 3x3, every texel its own colour; drawn 40 times larger as a sprite and as a mesh.
    std::uint8_t rgba[3 * 3 * 4];
    for (int i = 0; i < 9; ++i) {
        const std::uint8_t texel[4] = {static_cast<std::uint8_t>(i * 30), static_cast<std::uint8_t>(250 - i * 25),
                                       static_cast<std::uint8_t>(i % 3 * 100), 255};
        std::memcpy(&rgba[i * 4], texel, 4);
    }
    auto texel = [&rgba](int x, int y) {
        const std::uint8_t* p = &rgba[(y * 3 + x) * 4];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    Texture2D* texture = Texture2D::createWithData(rgba, 3, 3);
    texture->setAliasTexParameters();
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setScale(40);
    sprite->setPosition(100, 160);
    const Vec2 positions[] = {{300, 100}, {420, 100}, {300, 220}, {420, 100}, {420, 220}, {300, 220}};
    const Vec2 uvs[] = {{0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}, {0, 0}};

    renderer_.beginFrame(kFrame, kPoints);
    sprite->visit(renderer_, AffineTransform::identity(), 1.0f);
    renderer_.drawMesh(AffineTransform::identity(), texture, positions, uvs, 6, Color4B{}, BlendMode::Normal);
    renderer_.endFrame();

    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << "texel " << x << "," << y);
            EXPECT_PIXEL_NEAR(texel(x, y), pixel(60 + 40 * x, 200 - 40 * y));
            EXPECT_PIXEL_NEAR(texel(x, y), pixel(320 + 40 * x, 200 - 40 * y));
        }

    // Smooth filtering at the right and bottom edges blends with what lies beyond the
    // image: the image's own edge, as clamping gives, and not transparent padding.
    texture->setAntiAliasTexParameters();
    renderer_.beginFrame(kFrame, kPoints);
    sprite->visit(renderer_, AffineTransform::identity(), 1.0f);
    renderer_.endFrame();
    EXPECT_PIXEL_NEAR(texel(2, 1), pixel(159, 160));
    EXPECT_PIXEL_NEAR(texel(1, 2), pixel(100, 100));
}

TEST_F(GlesDeviceTest, AnEarlierGlErrorDoesNotFailAReadBack)
{
    glEnable(0x1234); // not a capability: GL_INVALID_ENUM stays pending
    std::uint8_t rgba[4];
    EXPECT_TRUE(device().readPixels(0, 0, 1, 1, rgba));
}

TEST_F(GlesDeviceTest, ReloadAllBringsTexturesBackAfterTheContextIsLost)
{
    const std::uint8_t fromData[] = {200, 100, 50, 255};
    Texture2D* dataTexture = Texture2D::createWithData(fromData, 1, 1);
    // One folder per process: this test also runs beside itself on the strict context.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("cragtrek-gl-reload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sd");
    const std::uint8_t fromFile[] = {20, 180, 90, 255};
    ASSERT_NE(0, stbi_write_png((dir / "sd" / "reload.png").c_str(), 1, 1, 4, fromFile, 4));
    FileUtils::shared().setAssetRoot(dir.string());
    Texture2D* fileTexture = TextureCache::shared().addImage("reload.png");
    ASSERT_NE(nullptr, fileTexture);
    fileTexture->setAliasTexParameters();

    Sprite* a = Sprite::createWithTexture(dataTexture);
    Sprite* b = Sprite::createWithTexture(fileTexture);
    for (Sprite* s : {a, b}) {
        s->retain();
        s->setScale(60);
    }
    a->setPosition(120, 160);
    b->setPosition(360, 160);
    auto frame = [&] {
        renderer_.beginFrame(kFrame, kPoints);
        a->visit(renderer_, AffineTransform::identity(), 1.0f);
        b->visit(renderer_, AffineTransform::identity(), 1.0f);
        renderer_.endFrame();
    };

    ASSERT_TRUE(platform().recreateContext());
    frame();
    EXPECT_NE(200, pixel(120, 160)[0]) << "the old ids mean nothing in the new context";

    TextureCache::shared().reloadAll();
    frame();
    EXPECT_PIXEL_NEAR((std::array<int, 4>{200, 100, 50, 255}), pixel(120, 160));
    EXPECT_PIXEL_NEAR((std::array<int, 4>{20, 180, 90, 255}), pixel(360, 160));

    for (Sprite* s : {a, b})
        s->release();
    FileUtils::shared().clearAssetRoot();
    std::filesystem::remove_all(dir);
}

// A sprite of a mostly clear image draws only the parts that show anything; on the screen
// that must be the very picture the whole quad gives (a texture made from the same pixels
// is never cut, so it draws the whole quad beside it).
TEST_F(GlesDeviceTest, ACutSpriteDrawsTheSamePixelsAsTheWholeQuad)
{
    constexpr int kW = 96, kH = 64;
    std::vector<std::uint8_t> rgba(kW * kH * 4, 0);
    // Two soft discs far apart and a one-texel line: edges linear filtering blurs.
    auto disc = [&](int cx, int cy, int r, std::array<std::uint8_t, 3> colour) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy));
                const float a = std::clamp(static_cast<float>(r) - d, 0.0f, 1.0f);
                if (a <= 0.0f)
                    continue;
                std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kW + x) * 4)];
                p[0] = colour[0];
                p[1] = colour[1];
                p[2] = colour[2];
                p[3] = static_cast<std::uint8_t>(a * 255.0f);
            }
    };
    disc(14, 12, 9, {250, 40, 30});
    disc(78, 50, 12, {30, 90, 250});
    for (int x = 20; x < 70; ++x)
        std::memcpy(&rgba[static_cast<std::size_t>((40 * kW + x) * 4)],
                    std::array<std::uint8_t, 4>{255, 255, 0, 255}.data(), 4);

    const ImageFolder images("cut");
    ASSERT_TRUE(images.write("cut.png", rgba, kW, kH));
    Texture2D* whole = Texture2D::createWithData(rgba.data(), kW, kH);
    whole->retain();

    struct Case {
        const char* name;
        float scale;
        bool flipX, flipY;
    };
    const Case cases[] = {{"as it is", 1.0f, false, false},
                          {"enlarged", 2.37f, false, false},
                          {"reduced and flipped across", 0.61f, true, false},
                          {"flipped both ways", 1.7f, true, true}};
    std::vector<std::uint8_t> cutPixels(kWidth * kHeight * 4), wholePixels(kWidth * kHeight * 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto photograph = [&](Sprite* s, std::vector<std::uint8_t>& out) {
            s->setScale(c.scale);
            s->setFlipX(c.flipX);
            s->setFlipY(c.flipY);
            s->setPosition(201.3f, 157.6f);
            renderer_.beginFrame(kFrame, kPoints);
            fill(Color4B{90, 120, 60, 255}, BlendMode::Opaque);
            s->visit(renderer_, AffineTransform::identity(), 1.0f);
            renderer_.endFrame();
            ASSERT_TRUE(device().readPixels(0, 0, kWidth, kHeight, out.data()));
        };
        Sprite* cut = Sprite::create("cut.png");
        ASSERT_NE(nullptr, cut);
        photograph(cut, cutPixels);
        photograph(Sprite::createWithTexture(whole), wholePixels);
        EXPECT_LE(worstDifference(cutPixels, wholePixels), 1);
    }
    whole->release();
}

// A strip repeating its image side by side is drawn as the image's columns in view, each
// cut to the rows that show anything: the very picture of the whole repeating quad.
TEST_F(GlesDeviceTest, ARepeatingStripDrawsTheSamePixelsAsTheWholeQuad)
{
    constexpr int kW = 64, kH = 32;
    std::vector<std::uint8_t> rgba(kW * kH * 4, 0);
    // A jagged skyline over a solid foot: each column shows from its own height down.
    for (int x = 0; x < kW; ++x) {
        const int top = 4 + (x * 7) % 23;
        for (int y = top; y < kH; ++y) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kW + x) * 4)];
            p[0] = static_cast<std::uint8_t>(40 + 3 * x);
            p[1] = static_cast<std::uint8_t>(200 - 5 * y);
            p[2] = 90;
            p[3] = static_cast<std::uint8_t>(y == top ? 128 : 255);
        }
    }
    const ImageFolder images("strip");
    ASSERT_TRUE(images.write("strip.png", rgba, kW, kH));
    Texture2D* whole = Texture2D::createWithData(rgba.data(), kW, kH);
    whole->retain();
    const TexParams repeat{TextureFilter::Nearest, TextureFilter::Nearest, TextureWrap::Repeat,
                           TextureWrap::ClampToEdge};

    struct Case {
        const char* name;
        float scale;
        float x;
        bool flipX;
    };
    // Placed so that no pixel centre falls exactly on a texel edge, where nearest sampling
    // of two quads may round either way.
    const Case cases[] = {{"scale 2, far along", 2.0f, -3001.0f, false},
                          {"odd scale, part of a texel in", 1.3713f, -45.37f, false},
                          {"flipped", 2.0f, -210.6f, true}};
    std::vector<std::uint8_t> cutPixels(kWidth * kHeight * 4), wholePixels(kWidth * kHeight * 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto photograph = [&](Sprite* s, std::vector<std::uint8_t>& out) {
            s->texture()->setTexParameters(repeat);
            s->setTextureRect(Rect(0, 3, 100.0f * kW, kH - 3));
            s->setAnchorPoint({0, 0});
            s->setScale(c.scale);
            s->setFlipX(c.flipX);
            s->setPosition(c.x, 20.13f);
            renderer_.beginFrame(kFrame, kPoints);
            fill(Color4B{90, 120, 60, 255}, BlendMode::Opaque);
            s->visit(renderer_, AffineTransform::identity(), 1.0f);
            renderer_.endFrame();
            ASSERT_TRUE(device().readPixels(0, 0, kWidth, kHeight, out.data()));
        };
        Sprite* strip = Sprite::create("strip.png");
        ASSERT_NE(nullptr, strip);
        photograph(strip, cutPixels);
        photograph(Sprite::createWithTexture(whole), wholePixels);
        EXPECT_LE(worstDifference(cutPixels, wholePixels), 1);
    }
    whole->release();
}

// A sky drawn as shaded bands with only its glow and cloud sampled looks as the whole image
// does, however it is placed, scaled, flipped or cut from below.
TEST_F(GlesDeviceTest, AShadedSkyLooksAsTheWholeImage)
{
    constexpr int kW = 240, kH = 128;
    const std::vector<std::uint8_t> rgba = skyImage(kW, kH);
    const ImageFolder images("sky");
    ASSERT_TRUE(images.write("sky.png", rgba, kW, kH));
    Texture2D* whole = Texture2D::createWithData(rgba.data(), kW, kH);
    whole->retain();

    struct Case {
        const char* name;
        float scale;
        Vec2 at;
        bool flipX;
        float cutFromBottom;
    };
    const Case cases[] = {{"pixel on pixel", 1.0f, {40, 60}, false, 0.0f},
                          {"enlarged between pixels", 1.83f, {-31.4f, 7.7f}, false, 0.0f},
                          {"reduced and flipped", 0.61f, {101.3f, 150.2f}, true, 0.0f},
                          {"its foot behind the ground", 1.0f, {40, 60}, false, 45.0f}};
    std::vector<std::uint8_t> shadedPixels(kWidth * kHeight * 4), wholePixels(kWidth * kHeight * 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto photograph = [&](Sprite* s, std::vector<std::uint8_t>& out) {
            s->setBlendMode(BlendMode::Opaque);
            s->setAnchorPoint({0, 0});
            s->setTextureRect(Rect(0, 0, kW, kH - c.cutFromBottom));
            s->setScale(c.scale);
            s->setFlipX(c.flipX);
            s->setPosition(c.at);
            renderer_.beginFrame(kFrame, kPoints);
            fill(Color4B{20, 160, 40, 255}, BlendMode::Opaque);
            s->visit(renderer_, AffineTransform::identity(), 1.0f);
            renderer_.endFrame();
            ASSERT_TRUE(device().readPixels(0, 0, kWidth, kHeight, out.data()));
        };
        ShadedSprite* shaded = ShadedSprite::create("sky.png");
        ASSERT_NE(nullptr, shaded);
        photograph(shaded, shadedPixels);
        ASSERT_TRUE(shaded->texture()->plainRows() && shaded->texture()->plainRows()->usable());
        photograph(Sprite::createWithTexture(whole), wholePixels);
        EXPECT_LE(worstDifference(shadedPixels, wholePixels), 2);
    }
    whole->release();
}

// A glow behind an opaque icon leaves out the box the icon hides: the screen shows the very
// picture of the whole glow under the icon.
TEST_F(GlesDeviceTest, AGlowLeavesOutOnlyWhatTheIconAboveHides)
{
    constexpr int kSide = 64, kIcon = 40;
    std::vector<std::uint8_t> glow(kSide * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(x - 31.5f, y - 31.5f);
            std::uint8_t* p = &glow[static_cast<std::size_t>((y * kSide + x) * 4)];
            p[0] = 250;
            p[1] = static_cast<std::uint8_t>(4 * x);
            p[2] = static_cast<std::uint8_t>(4 * y);
            p[3] = static_cast<std::uint8_t>(std::clamp(255.0f * (1.0f - d / 32.0f), 0.0f, 255.0f));
        }
    const std::vector<std::uint8_t> iconPixels(kIcon * kIcon * 4, 200);
    const ImageFolder images("glow");
    ASSERT_TRUE(images.write("glow.png", glow, kSide, kSide));
    Texture2D* wholeGlow = Texture2D::createWithData(glow.data(), kSide, kSide);
    wholeGlow->retain();
    Texture2D* iconTexture = Texture2D::createWithData(iconPixels.data(), kIcon, kIcon);
    iconTexture->retain();

    struct Case {
        const char* name;
        float scale;
        bool flipX, flipY;
    };
    const Case cases[] = {{"as it is", 1.0f, false, false}, {"enlarged and flipped", 1.73f, true, true}};
    std::vector<std::uint8_t> cutPixels(kWidth * kHeight * 4), wholePixels(kWidth * kHeight * 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto photograph = [&](Sprite* s, std::vector<std::uint8_t>& out) {
            // The icon's middle 36 of 40 points, as the game leaves a texel for filtering.
            s->setCoveredBox(Rect(14, 14, 36, 36));
            s->setScale(c.scale);
            s->setFlipX(c.flipX);
            s->setFlipY(c.flipY);
            s->setPosition(201.3f, 157.6f);
            Sprite* icon = Sprite::createWithTexture(iconTexture);
            icon->setBlendMode(BlendMode::Opaque);
            icon->setScale(c.scale);
            icon->setPosition(201.3f, 157.6f);
            renderer_.beginFrame(kFrame, kPoints);
            fill(Color4B{90, 120, 60, 255}, BlendMode::Opaque);
            s->visit(renderer_, AffineTransform::identity(), 1.0f);
            icon->visit(renderer_, AffineTransform::identity(), 1.0f);
            renderer_.endFrame();
            ASSERT_TRUE(device().readPixels(0, 0, kWidth, kHeight, out.data()));
        };
        Sprite* cut = Sprite::create("glow.png");
        ASSERT_NE(nullptr, cut);
        photograph(cut, cutPixels);
        photograph(Sprite::createWithTexture(wholeGlow), wholePixels);
        EXPECT_LE(worstDifference(cutPixels, wholePixels), 1);
    }
    wholeGlow->release();
    iconTexture->release();
}

// A text's baked rim shows what its glyphs drawn eight times around it, in the rim's
// colour, showed: at whole and half-pixel widths, and grown as a floating text grows.
TEST_F(GlesDeviceTest, AnOutlinedTextLooksAsItsGlyphsDrawnEightTimesAroundIt)
{
    const ImageFolder images("rim");
    images.addFont(CRAGTREK_ASSET_DIR "/fonts/Moire.ttf", "Rim.ttf");
    struct Case {
        const char* name;
        float width;
        float scale;
        Vec2 at;
        int slack;
        int stray;
    };
    // Eight layers rounded one by one against one rounded once. A grown text's rim is
    // filtered once rather than eight times, which moves a few hundred pixels of its outer
    // edge; a rim a fifth too wide or too thin moves some 2000.
    const Case cases[] = {{"whole pixels", 2.0f, 1.0f, Vec2(40, 150), 3, 0},
                          {"half pixels", 1.5f, 1.0f, Vec2(40, 150), 3, 0},
                          {"grown between pixels", 1.5f, 1.83f, Vec2(33.4f, 141.7f), 255, 800}};
    constexpr Color3B kRim{64, 32, 0};
    constexpr Color3B kText{255, 226, 4};
    std::vector<std::uint8_t> baked(kWidth * kHeight * 4), copies(kWidth * kHeight * 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = [&](Node* parent, Color3B colour, Vec2 by) {
            Label* label = Label::create("COINS +5 Wg", "Rim.ttf", 24);
            label->setAnchorPoint(Vec2());
            label->setColor(colour);
            label->setPosition(by);
            parent->addChild(label);
            return label;
        };
        auto photograph = [&](Node* root, std::vector<std::uint8_t>& out) {
            root->setScale(c.scale);
            root->setPosition(c.at);
            renderer_.beginFrame(kFrame, kPoints);
            fill(Color4B{90, 140, 200, 255}, BlendMode::Opaque);
            root->visit(renderer_, AffineTransform::identity(), 1.0f);
            renderer_.endFrame();
            ASSERT_TRUE(device().readPixels(0, 0, kWidth, kHeight, out.data()));
        };
        Node* rimmed = Node::create();
        text(rimmed, kText, Vec2())->setOutline(kRim, c.width);
        photograph(rimmed, baked);
        Node* layered = Node::create();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    text(layered, kRim, Vec2(dx * c.width, dy * c.width));
        text(layered, kText, Vec2());
        photograph(layered, copies);
        EXPECT_LE(worstDifference(baked, copies), c.slack);
        EXPECT_LE(pixelsDiffering(baked, copies, 32), c.stray);
    }
}

// Where every texel falls on one pixel, a linearly filtered texture is sampled nearest: the
// same picture to the byte, for an hd sprite as it is, one flipped, and a text.
TEST_F(GlesDeviceTest, TexelExactDrawsLookAsTheyDidSampledLinearly)
{
    const ImageFolder images("exact");
    images.addFont(CRAGTREK_ASSET_DIR "/fonts/Moire.ttf", "Rim.ttf");
    Director::shared().setContentScaleFactor(2.0f);
    // Neighbouring texels far apart in colour and alpha, so any blend between them shows.
    std::vector<std::uint8_t> rgba(16 * 8 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(i * 97 % 256);
    Texture2D* image = Texture2D::createWithData(rgba.data(), 16, 8, 2.0f);
    Node* root = Node::create();
    root->retain();
    Sprite* plain = Sprite::createWithTexture(image);
    plain->setPosition(40, 30);
    Sprite* flipped = Sprite::createWithTexture(image);
    flipped->setScaleX(-1.0f);
    flipped->setPosition(80.5f, 30);
    Label* text = Label::create("COINS +5 Wg", "Rim.ttf", 24);
    text->setAnchorPoint(Vec2());
    text->setPosition(20, 90.5f);
    for (Node* n : std::initializer_list<Node*>{plain, flipped, text})
        root->addChild(n);
    Texture2D* glyphs = FontCache::shared().sheet("Rim.ttf", 48)->texture();
    ASSERT_NE(nullptr, glyphs);

    // A clear quad a quarter pixel off in a batch keeps the whole batch linear.
    auto keepLinear = [this](Texture2D* texture) {
        renderer_.drawQuad(texture, AffineTransform{1, 0, 0, 1, 0.25f, 0.25f}, Rect(0, 0, 3, 3), Rect(0, 0, 1, 1),
                           Color4B{0, 0, 0, 0}, BlendMode::Normal);
    };
    auto photograph = [&](bool linear, std::vector<std::uint8_t>& out) {
        renderer_.beginFrame(kFrame, Size(kWidth / 2, kHeight / 2));
        fill(Color4B{90, 140, 200, 255}, BlendMode::Opaque);
        if (linear)
            keepLinear(image);
        root->visit(renderer_, AffineTransform::identity(), 1.0f);
        if (linear)
            keepLinear(glyphs);
        renderer_.endFrame();
        ASSERT_TRUE(device().readPixels(0, 0, kWidth, kHeight, out.data()));
    };
    std::vector<std::uint8_t> linear(kWidth * kHeight * 4), exact(kWidth * kHeight * 4);
    photograph(true, linear);
    photograph(false, exact);

    GLint imageFilter = 0, glyphFilter = 0;
    glBindTexture(GL_TEXTURE_2D, image->name());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &imageFilter);
    glBindTexture(GL_TEXTURE_2D, glyphs->name());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &glyphFilter);
    device().restoreDefaults();
    root->release();
    Director::shared().setContentScaleFactor(1.0f);

    EXPECT_EQ(GL_NEAREST, imageFilter);
    EXPECT_EQ(GL_NEAREST, glyphFilter);
    EXPECT_EQ(0, pixelsDiffering(linear, exact, 0));
}
