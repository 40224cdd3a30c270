/*
 * Checks how the renderer gathers quads into draw calls, read back from a recording device.
 * Neighbouring quads with the same texture and blend share a call. A change of either, a full
 * batch, a direct draw of lines or a mesh, or the end of the frame sends the pending ones out.
 * Most tests draw between beginFrame and endFrame and then compare counts, for which the fixture
 * supplies two one-pixel textures that differ only in identity.
 */
#include "RenderFixture.h"

#include "engine/render/Texture2D.h"

#include <array>

using namespace engine;

namespace {

// A square of side 10 in the order bottom left, bottom right, top left, top right. The off-screen
// cases depend on this size.
const std::array<Vec2, 4> kCorners{Vec2(0, 0), Vec2(10, 0), Vec2(0, 10), Vec2(10, 10)};
const Rect kWholeTexture(0, 0, 1, 1);

struct Step {
    int texture; // index into the test's textures; -1 for an untextured quad
    BlendMode blend;
};

struct BatchCase {
    const char* name;
    std::vector<Step> steps;
    unsigned expectedDrawCalls;
};

} // namespace

class BatchingTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        for (auto*& t : textures_) {
            t = Texture2D::createWithData(pixel, 1, 1);
            // Keeps the texture beyond the autorelease pool. TearDown holds the matching release.
            t->retain();
        }
    }
    void TearDown() override
    {
        for (Texture2D* t : textures_)
            t->release();
        RenderTest::TearDown();
    }
    void quad(int texture, BlendMode blend = BlendMode::Normal)
    {
        // A negative index stands for no texture and is caught before the cast, which would turn
        // it into a huge array position.
        renderer().drawQuad(texture < 0 ? nullptr : textures_[static_cast<std::size_t>(texture)], kCorners,
                            kWholeTexture, Color4B{}, blend);
    }
    std::array<Texture2D*, 2> textures_{};
};

TEST_F(BatchingTest, OneDrawCallPerRunOfEqualTextureAndBlend)
{
    std::vector<Step> sameTexture(200, Step{0, BlendMode::Normal});
    std::vector<Step> alternatingTextures;
    std::vector<Step> alternatingBlends;
    for (int i = 0; i < 10; ++i) {
        alternatingTextures.push_back({i % 2, BlendMode::Normal});
        alternatingBlends.push_back({0, i % 2 ? BlendMode::Additive : BlendMode::Normal});
    }
    // Quads are never reordered to save calls. In the "runs" case textures 0 0 1 1 0 make three
    // calls, because the last quad does not go back to join the first two.
    const BatchCase cases[] = {
        {"200 sprites of one texture", sameTexture, 1},
        {"alternating textures", alternatingTextures, 10},
        {"alternating blend modes", alternatingBlends, 10},
        {"runs",
         {{0, BlendMode::Normal},
          {0, BlendMode::Normal},
          {1, BlendMode::Normal},
          {1, BlendMode::Normal},
          {0, BlendMode::Normal}},
         3},
        {"solid rects batch together", {{-1, BlendMode::Normal}, {-1, BlendMode::Normal}}, 1},
        {"nothing drawn", {}, 0},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Device counts add up across frames, so each case has to start from zero.
        device().resetStats();
        renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
        for (const Step& s : c.steps)
            quad(s.texture, s.blend);
        renderer().endFrame();
        EXPECT_EQ(c.expectedDrawCalls, device().stats().drawCalls);
        EXPECT_EQ(c.expectedDrawCalls, renderer().lastFrameStats().drawCalls);
        // Four vertices per step show that batching saved calls without losing quads.
        EXPECT_EQ(c.steps.size() * 4, device().stats().vertices);
    }
}

TEST_F(BatchingTest, BatchWaitsForEndOfFrameAndSplitsWhenFull)
{
    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    // One quad more than a batch holds, so exactly one is left over for the end of the frame.
    for (int i = 0; i < Renderer::kMaxQuads + 1; ++i)
        quad(0);
    EXPECT_EQ(1u, device().stats().drawCalls) << "a full batch goes out at once";
    renderer().endFrame();
    EXPECT_EQ(2u, device().stats().drawCalls) << "the rest goes out at the end of the frame";
}

// Quads sent with their vertices ready join the run of their texture as they are, open a new
// run for another texture, and split a batch that fills up.
TEST_F(BatchingTest, ReadyVerticesJoinTheRunOfTheirTexture)
{
    std::vector<Vertex> ready(static_cast<std::size_t>(Renderer::kMaxQuads) * 4);
    // Each vertex carries its own index as x, so a shifted or swapped vertex shows in the
    // comparison below.
    for (std::size_t i = 0; i < ready.size(); ++i)
        ready[i] = {static_cast<float>(i), 1.0f, 0.5f, 0.25f, 1, 2, 3, 4};

    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    quad(0);
    renderer().drawQuads(textures_[0], ready.data(), 3, BlendMode::Normal);
    quad(0);
    renderer().endFrame();
    ASSERT_EQ(1, device().recordedDraws());
    // One quad, three ready ones and another single quad make five in one draw. The ready ones
    // fill vertices 4 to 15.
    ASSERT_EQ(5u * 4, device().lastQuads.size());
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(ready[i].x, device().lastQuads[4 + i].x);
        EXPECT_EQ(ready[i].v, device().lastQuads[4 + i].v);
        EXPECT_EQ(ready[i].a, device().lastQuads[4 + i].a);
    }

    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    quad(0);
    renderer().drawQuads(textures_[1], ready.data(), 2, BlendMode::Normal);
    renderer().drawQuads(textures_[1], ready.data(), 2, BlendMode::Additive);
    renderer().endFrame();
    // The first split comes from the new texture, the second from the blend alone, since both
    // ready sets use the same texture.
    EXPECT_EQ(3u, renderer().lastFrameStats().drawCalls);

    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    quad(0);
    // One quad is already waiting, so the batch has room for all but one of these, and the call
    // has to be split in the middle of the ready data.
    renderer().drawQuads(textures_[0], ready.data(), Renderer::kMaxQuads, BlendMode::Normal);
    renderer().endFrame();
    EXPECT_EQ(2u, renderer().lastFrameStats().drawCalls);
    EXPECT_EQ(static_cast<unsigned>(Renderer::kMaxQuads + 1) * 4, renderer().lastFrameStats().vertices);
    ASSERT_EQ(4u, device().lastQuads.size()) << "the one quad that did not fit goes last";
    // The leftover quad is the last of the ready ones, so its fourth vertex is the very last in
    // the array.
    EXPECT_EQ(ready[ready.size() - 1].x, device().lastQuads[3].x);
}

TEST_F(BatchingTest, DirectDrawingFlushesThePendingBatchFirst)
{
    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    quad(0);
    const Vec2 line[] = {{0, 0}, {10, 10}, {20, 0}};
    // Lines go straight to the device, so the waiting quad has to leave first or it would be
    // painted over them instead of under them.
    renderer().drawLines(AffineTransform::identity(), line, 3, 2.0f, Color4B{230, 230, 230, 128}, true);
    quad(0);
    const Vec2 tri[] = {{0, 0}, {1, 0}, {0, 1}};
    // The same three points serve as positions and as texture coordinates.
    renderer().drawMesh(AffineTransform::identity(), textures_[1], tri, tri, 3, Color4B{}, BlendMode::Premultiplied);
    renderer().endFrame();

    // In order: the first quad, the line, the second quad, the mesh. The quads stay apart although
    // they match, because the line lies between them.
    ASSERT_EQ(4, device().recordedDraws());
    EXPECT_EQ(Primitive::Triangles, device().recordedDraw(0).primitive);
    EXPECT_EQ(Primitive::LineStrip, device().recordedDraw(1).primitive);
    EXPECT_EQ(3, device().recordedDraw(1).vertexCount);
    EXPECT_EQ(textures_[1]->name(), device().recordedDraw(3).texture);
    EXPECT_EQ(BlendMode::Premultiplied, device().recordedDraw(3).blend);
}

TEST_F(BatchingTest, LineWidthIsInPointsAndLongLinesKeepTheirShape)
{
    // A 2x viewport: 2 points of width are 4 pixels.
    renderer().beginFrame(Rect(0, 0, 960, 640), Size(480, 320));
    // Ten points more than the vertices of a full batch, which forces a second chunk.
    std::vector<Vec2> points(Renderer::kMaxQuads * 4 + 10);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = Vec2(static_cast<float>(i), 0);
    renderer().drawLines(AffineTransform::identity(), points.data(), static_cast<int>(points.size()), 2.0f, Color4B{},
                         true);
    EXPECT_FLOAT_EQ(4.0f, device().lineWidth());
    // A strip split in chunks repeats the joint point, so no segment goes missing.
    ASSERT_EQ(2, device().recordedDraws());
    // The joint point is sent twice, so the two chunks together hold one vertex more than the
    // input.
    EXPECT_EQ(static_cast<int>(points.size()) + 1,
              device().recordedDraw(0).vertexCount + device().recordedDraw(1).vertexCount);

    device().resetStats();
    // Without the strip flag, points are taken in pairs. Five points make two segments of four
    // vertices, and the fifth is left out.
    renderer().drawLines(AffineTransform::identity(), points.data(), 5, 1.0f, Color4B{}, false);
    ASSERT_EQ(1, device().recordedDraws());
    EXPECT_EQ(4, device().recordedDraw(0).vertexCount) << "an odd point has no partner";
}

TEST_F(BatchingTest, QuadsWhollyOffTheScreenAreDropped)
{
    struct Case {
        const char* name;
        Vec2 offset;
        unsigned expectedVertices;
    };
    // The square is 10 wide, so at -11 it spans -11 to -1 and is dropped, while at -5 it reaches 5
    // and stays. At -10.5 its top edge is at -0.5, just below the screen.
    const Case cases[] = {
        {"on screen", {100, 100}, 4},          {"straddling the left edge", {-5, 100}, 4},
        {"left of the screen", {-11, 100}, 0}, {"right of it", {481, 100}, 0},
        {"above it", {100, 321}, 0},           {"below it", {100, -10.5f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device().resetStats();
        renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
        // Works on a copy, since the shared corners are constant and each case needs them
        // unshifted.
        std::array<Vec2, 4> corners = kCorners;
        for (Vec2& p : corners)
            p += c.offset;
        renderer().drawQuad(textures_[0], corners, kWholeTexture, Color4B{}, BlendMode::Normal);
        renderer().endFrame();
        EXPECT_EQ(c.expectedVertices, device().stats().vertices);
    }
}
