/*
 * Checks when the renderer switches a linear texture to nearest sampling on a device that samples
 * in software: when each texel of a batch falls on exactly one pixel. Each test draws frames with
 * a small texture, then reads back the filter the device holds for it. The cases cover placement,
 * the different ways quads enter a batch, how often the device is told, hardware sampling and
 * padded textures. The filter read is the one left by the last draw, so it must be read after
 * endFrame.
 */
#include "RenderFixture.h"

#include "engine/render/DrawRecording.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// The frame doubles points into pixels, as hd images are drawn at content scale 2.
const Rect kPixels(0, 0, 960, 640);
const Size kPoints(480, 320);
const Rect kWholeTexture(0, 0, 1, 1);

// Scales and places without turning; a negative scale mirrors the box about x or y.
AffineTransform moved(float x, float y, float scaleX = 1.0f, float scaleY = 1.0f)
{
    return {scaleX, 0, 0, scaleY, x, y};
}

// The cosine of 90 degrees comes out as a tiny number rather than 0 in float, so a quarter turn is
// not perfectly clean.
AffineTransform turned(float degrees, float x, float y)
{
    const float r = degrees * 3.14159265f / 180.0f;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), x, y};
}

} // namespace

class ExactSamplingTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Switches the judging on; with it off the texture keeps its own filter, as a later test
        // shows.
        device().setSamplesInSoftware(true);
        // 8 x 4 pixels at scale 2: 4 x 2 points, so one texel a pixel at rest.
        const std::vector<std::uint8_t> pixels(8 * 4 * 4, 255);
        texture_ = Texture2D::createWithData(pixels.data(), 8, 4, 2.0f);
        // Held across the frames of a test and released in TearDown, before the base fixture is
        // taken down.
        texture_->retain();
    }
    void TearDown() override
    {
        texture_->release();
        RenderTest::TearDown();
    }
    // What the device was last told, which can differ from what the texture asks for in
    // texParameters().
    TextureFilter deviceFilter() { return device().texParamsOf(texture_->name()).minFilter; }

    Texture2D* texture_ = nullptr;
};

TEST_F(ExactSamplingTest, ALinearTextureIsSampledNearestOnlyWhereEveryTexelFallsOnOnePixel)
{
    struct Quad {
        AffineTransform t;
        Rect box;
        Rect uv;
    };
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        TextureFilter expected;
    };
    const Rect box(0, 0, 4, 2);
    // At 2 pixels a point, x = 10.5 is pixel 21 and 4 points cover 8 pixels for 8 texels: exact. x
    // = 10.25 is pixel 20.5, and a scale of 1.5 spreads 8 texels over 12 pixels: both inexact. The
    // atlas frame takes 4 of the 8 texels across 2 points, again one a pixel, until 1/16 of the
    // width shifts it by half a texel. Mirroring keeps a quad exact, while a quarter turn is
    // expected to stay linear.
    const Case cases[] = {
        {"at rest on whole pixels", {{moved(10.5f, 20), box, kWholeTexture}}, TextureFilter::Nearest},
        {"half a pixel off", {{moved(10.25f, 20), box, kWholeTexture}}, TextureFilter::Linear},
        {"half a pixel off upwards", {{moved(10, 20.25f), box, kWholeTexture}}, TextureFilter::Linear},
        {"scaled 1.5", {{moved(10, 20, 1.5f, 1.5f), box, kWholeTexture}}, TextureFilter::Linear},
        {"turned 30 degrees", {{turned(30, 10, 20), box, kWholeTexture}}, TextureFilter::Linear},
        {"turned a quarter", {{turned(90, 10, 20), box, kWholeTexture}}, TextureFilter::Linear},
        {"flipped", {{moved(10, 20, -1.0f, 1.0f), box, kWholeTexture}}, TextureFilter::Nearest},
        {"upside down", {{moved(10, 20, 1.0f, -1.0f), box, kWholeTexture}}, TextureFilter::Nearest},
        {"an atlas frame on whole texels",
         {{moved(3, 4), Rect(0, 0, 2, 1), Rect(0.25f, 0.5f, 0.5f, 0.5f)}},
         TextureFilter::Nearest},
        {"an atlas frame half a texel in",
         {{moved(3, 4), Rect(0, 0, 2, 1), Rect(0.25f + 1.0f / 16, 0.5f, 0.5f, 0.5f)}},
         TextureFilter::Linear},
        {"two texels a pixel", {{moved(3, 4), Rect(0, 0, 2, 1), kWholeTexture}}, TextureFilter::Linear},
        {"exact and inexact in one batch",
         {{moved(10, 20), box, kWholeTexture},
          {moved(40.25f, 20), box, kWholeTexture},
          {moved(80, 20), box, kWholeTexture}},
         TextureFilter::Linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device().resetStats();
        renderer().beginFrame(kPixels, kPoints);
        for (const Quad& q : c.quads)
            renderer().drawQuad(texture_, q.t, q.box, q.uv, Color4B{}, BlendMode::Normal);
        renderer().endFrame();
        // One call proves the quads were judged as a single batch, so in the last case the middle
        // quad alone makes the whole batch linear.
        EXPECT_EQ(1u, renderer().lastFrameStats().drawCalls);
        EXPECT_EQ(c.expected, deviceFilter());
    }
}

TEST_F(ExactSamplingTest, EveryWayIntoTheBatchIsJudged)
{
    const Rect box(0, 0, 4, 2);
    for (const float x : {10.0f, 10.25f}) {
        const TextureFilter expected = x == 10.0f ? TextureFilter::Nearest : TextureFilter::Linear;
        Vertex quad[4];
        // Writes the same four vertices drawQuad would be given as a transform and box, so the
        // routes below differ only in how the quad gets in.
        Renderer::writeQuad(quad, moved(x, 20), box, kWholeTexture, Color4B{});
        SCOPED_TRACE(x);

        renderer().beginFrame(kPixels, kPoints);
        renderer().drawQuads(texture_, quad, 1, BlendMode::Normal);
        renderer().endFrame();
        EXPECT_EQ(expected, deviceFilter()) << "ready vertices";

        renderer().beginFrame(kPixels, kPoints);
        // The vertices are filled in after the space is reserved, so they can be judged no earlier
        // than commitQuads.
        Renderer::writeQuad(renderer().reserveQuads(texture_, 1, BlendMode::Normal), moved(x, 20), box, kWholeTexture,
                            Color4B{});
        renderer().commitQuads(1);
        renderer().endFrame();
        EXPECT_EQ(expected, deviceFilter()) << "written in place";
    }
    // A still subtree's quads sent again are judged again once the pixels per point change.
    DrawRecording recording;
    recording.clear();
    renderer().beginFrame(kPixels, kPoints);
    // Recording covers just this one quad; it is detached before the frame ends, and finish closes
    // the recording before it is asked to replay.
    renderer().setRecording(&recording);
    renderer().drawQuad(texture_, moved(10, 20), box, kWholeTexture, Color4B{}, BlendMode::Normal);
    renderer().setRecording(nullptr);
    renderer().endFrame();
    recording.finish({});
    ASSERT_TRUE(recording.canReplay({}));
    // 720 pixels over 480 points is 1.5 a point, so the 4 point wide quad covers 6 pixels with 8
    // texels and must turn linear. Going back to 960 shows the first verdict is reached again.
    for (const float wide : {960.0f, 720.0f, 960.0f}) {
        renderer().beginFrame(Rect(0, 0, wide, 640 * wide / 960), kPoints);
        recording.replay(renderer(), AffineTransform::identity());
        renderer().endFrame();
        EXPECT_EQ(wide == 960.0f ? TextureFilter::Nearest : TextureFilter::Linear, deviceFilter()) << "replayed";
    }

    // A texel-exact quad drawn directly still takes the texture's own filter.
    const Vec2 positions[] = {{0, 0}, {4, 0}, {0, 2}, {4, 0}, {4, 2}, {0, 2}};
    // The two triangles cover the same 4 x 2 points texel for pixel, so linear is expected here
    // because it is a mesh, not because it is misplaced.
    const Vec2 uvs[] = {{0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}, {0, 0}};
    renderer().beginFrame(kPixels, kPoints);
    renderer().drawQuad(texture_, moved(10, 20), box, kWholeTexture, Color4B{}, BlendMode::Normal);
    renderer().drawMesh(AffineTransform::identity(), texture_, positions, uvs, 6, Color4B{}, BlendMode::Normal);
    renderer().endFrame();
    EXPECT_EQ(TextureFilter::Linear, deviceFilter()) << "mesh";
}

TEST_F(ExactSamplingTest, TheDeviceIsToldOnlyWhenItsFilterMustChange)
{
    auto frame = [this](float x) {
        renderer().beginFrame(kPixels, kPoints);
        renderer().drawQuad(texture_, moved(x, 20), Rect(0, 0, 4, 2), kWholeTexture, Color4B{}, BlendMode::Normal);
        renderer().endFrame();
    };
    frame(10);
    // Taken after the first frame, which may itself have switched the filter; the five equal
    // frames must add nothing.
    const unsigned afterFirst = device().texParamChanges();
    for (int i = 0; i < 5; ++i)
        frame(10);
    EXPECT_EQ(afterFirst, device().texParamChanges());
    frame(10.25f);
    frame(10.25f);
    // Two inexact frames in a row cost one change: the second finds the filter already linear.
    EXPECT_EQ(afterFirst + 1, device().texParamChanges());

    // Its own filters stay what it asks for, and a lost context brings those back.
    frame(10);
    EXPECT_EQ(TextureFilter::Linear, texture_->texParameters().minFilter);
    texture_->reload();
    EXPECT_EQ(TextureFilter::Linear, deviceFilter());
    // After the reload the device holds linear again, so a remembered "already nearest" would
    // wrongly skip this switch.
    frame(10);
    EXPECT_EQ(TextureFilter::Nearest, deviceFilter());

    // A texture that filters nearest of its own needs no switch at all.
    texture_->setAliasTexParameters();
    // Counted after the alias call, since that call may tell the device something itself.
    const unsigned aliased = device().texParamChanges();
    frame(10.25f);
    frame(10);
    EXPECT_EQ(aliased, device().texParamChanges());
}

TEST_F(ExactSamplingTest, OnADeviceThatSamplesInHardwareNothingIsJudged)
{
    device().setSamplesInSoftware(false);
    // The texture exists already, so its own setup is not part of the count.
    const unsigned before = device().texParamChanges();
    renderer().beginFrame(kPixels, kPoints);
    renderer().drawQuad(texture_, moved(10, 20), Rect(0, 0, 4, 2), kWholeTexture, Color4B{}, BlendMode::Normal);
    renderer().endFrame();
    EXPECT_EQ(TextureFilter::Linear, deviceFilter());
    EXPECT_EQ(before, device().texParamChanges());
}

TEST_F(ExactSamplingTest, APaddedTextureIsJudgedByItsImage)
{
    // Must come before the texture is created, as the padding is decided by what the device
    // supports then.
    device().setNpotSupport(NpotSupport::None);
    const std::vector<std::uint8_t> pixels(6 * 3 * 4, 255);
    Texture2D* padded = Texture2D::createWithData(pixels.data(), 6, 3, 2.0f);
    ASSERT_LT(padded->maxS(), 1.0f);
    renderer().beginFrame(kPixels, kPoints);
    // The 6 x 3 image covers 3 x 1.5 points, which is 6 x 3 pixels from pixel (14, 18). Measured
    // by the wider padded size, more than 6 texels would seem to share 6 pixels and the quad would
    // look inexact.
    renderer().drawQuad(padded, moved(7, 9), Rect(0, 0, 3, 1.5f), kWholeTexture, Color4B{}, BlendMode::Normal);
    renderer().endFrame();
    EXPECT_EQ(TextureFilter::Nearest, device().texParamsOf(padded->name()).minFilter);
}
