/*
 * Tests the textured polygon that draws a module: a triangulated fill with a snow strip around its
 * outline. The fixture writes small terrain images and builds polygons through one helper; the
 * tests then read the vertex counts, texture settings and log line left by initialisation, or draw
 * through a counting device and look at the recorded calls. Fill and strip are separate draws with
 * separate textures, but they are kept or skipped together when the polygon is off the screen.
 * Further cases cover outlines with no area and points given in pixels at content scale 2.
 */
#include "world/PRFilledPolygon.h"

#include "AssetStage.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;

class PRFilledPolygonTest : public AssetStage {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the images are written, since the polygons built
        // in the tests load their textures from them.
        AssetStage::SetUp();
        writeImage("terrain1.png", 128, 64);
        writeImage("terrain2.png", 64, 64);
    }

    PRFilledPolygon* polygon(const std::vector<Vec2>& points, bool border)
    {
        PRFilledPolygon* p = PRFilledPolygon::create();
        // Must come before initWithPoints, which builds the strip: with the flag off,
        // polyBorderVertexCount stays 0.
        p->setBorderEnabled(border);
        p->initWithPoints(points.data(), static_cast<int>(points.size()),
                          engine::TextureCache::shared().addImage("terrain2.png"));
        return p;
    }

    static std::vector<Vec2> dodecagon()
    {
        // Twelve corners at radius 100 around (300, 300), counter-clockwise with y up; 0.5236 is a
        // twelfth of a full turn in radians. The shape spans 200 to 400 on both axes, which the
        // off-screen shifts rely on.
        std::vector<Vec2> points;
        for (int i = 0; i < 12; ++i)
            points.emplace_back(300.0f + 100.0f * std::cos(i * 0.5236f), 300.0f + 100.0f * std::sin(i * 0.5236f));
        return points;
    }
};

TEST_F(PRFilledPolygonTest, FillsWithRepeatingTextureAndLogsItsBorder)
{
    engine::LogCapture log;
    PRFilledPolygon* p = polygon(dodecagon(), true);
    // Twelve corners cut into 12 - 2 = 10 triangles, and the strip takes nine vertices per outline
    // point, 12 * 9 = 108.
    EXPECT_EQ(p->triangleVertexCount, 3 * 10);
    EXPECT_EQ(p->polyBorderVertexCount, 108);
    EXPECT_TRUE(log.contains("border count:108"));
    // Texture coordinates are the corners in texture widths, and the fill repeats.
    EXPECT_EQ(p->triangleTexCoords[4], p->triangleVertices[4] * (1.0f / 64.0f));
    const engine::TexParams& params = p->fillTexture->texParameters();
    EXPECT_EQ(params.minFilter, engine::TextureFilter::Nearest);
    EXPECT_EQ(params.wrapT, engine::TextureWrap::Repeat);
    EXPECT_EQ(p->blendFunc.source, 1u);
    EXPECT_EQ(p->blendFunc.destination, 0x0303u);
    EXPECT_EQ(p->borderTexture->texParameters().wrapT, engine::TextureWrap::ClampToEdge);
}

TEST_F(PRFilledPolygonTest, DrawsFillThenBorder)
{
    PRFilledPolygon* withBorder = polygon(dodecagon(), true);
    PRFilledPolygon* plain = polygon(dodecagon(), false);
    engine::Renderer renderer(platform_.countingDevice());
    // Cleared after the polygons are built, so that the draws recorded from here on come from the
    // two calls below.
    platform_.countingDevice().resetStats();
    withBorder->draw(renderer, engine::AffineTransform::identity(), 1.0f);
    plain->draw(renderer, engine::AffineTransform::identity(), 1.0f);
    const engine::CountingDevice& device = platform_.countingDevice();
    // Two draws for the bordered polygon and one for the plain one, whose fill comes last at index
    // 2.
    ASSERT_EQ(device.recordedDraws(), 3);
    EXPECT_EQ(device.recordedDraw(0).vertexCount, 30);
    // Blended like the hills, not by the stored (1, 0x0303): on straight-alpha textures that
    // would light up the strip's shaded edge.
    EXPECT_EQ(device.recordedDraw(0).blend, engine::BlendMode::Normal);
    EXPECT_EQ(device.recordedDraw(1).blend, engine::BlendMode::Normal);
    EXPECT_EQ(device.recordedDraw(1).vertexCount, 108);
    EXPECT_NE(device.recordedDraw(1).texture, device.recordedDraw(0).texture);
    EXPECT_EQ(plain->polyBorderVertexCount, 0);
}

// A module off the screen costs no draw call, but one whose snow strip alone still pokes
// onto the screen is drawn.
TEST_F(PRFilledPolygonTest, OnlyModulesWhollyOffTheScreenAreSkipped)
{
    PRFilledPolygon* p = polygon(dodecagon(), true);
    float fillTop = -1e9f, stripTop = -1e9f;
    for (const Vec2& v : p->triangleVertices)
        fillTop = std::max(fillTop, v.y);
    for (int i = 0; i < p->polyBorderVertexCount; ++i)
        stripTop = std::max(stripTop, p->polyBorderVertices[static_cast<std::size_t>(i)].y);
    ASSERT_GT(stripTop, fillTop) << "the strip stands above the outline";

    struct Case {
        const char* name;
        Vec2 shift;
        int draws;
    };
    // The screen covers y from 0 to 320, and a shift of -150 puts the shape at 50 to 250. In the
    // fourth case the fill's top lands half the overhang below 0 and the strip's top the same
    // distance above it; in the last the strip ends at -1.
    const Case cases[] = {
        {"on screen", {0, -150}, 2},
        {"far to the left", {-1000, -150}, 0},
        {"far above", {0, 400}, 0},
        {"only the strip reaches up onto it", {0, -fillTop - 0.5f * (stripTop - fillTop)}, 2},
        {"strip just below the bottom edge", {0, -stripTop - 1.0f}, 0},
    };
    engine::Renderer renderer(platform_.countingDevice());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform_.countingDevice().resetStats();
        renderer.beginFrame(engine::Rect(0, 0, 480, 320), engine::Size(480, 320));
        engine::AffineTransform t;
        t.tx = c.shift.x;
        t.ty = c.shift.y;
        p->draw(renderer, t, 1.0f);
        renderer.endFrame();
        // Draws are 0 or 2, never 1: when the strip alone is visible, the fill below the screen is
        // still submitted with it.
        EXPECT_EQ(platform_.countingDevice().recordedDraws(), c.draws);
    }
}

TEST_F(PRFilledPolygonTest, OutlinesThatCannotBeCutKeepWhatWasFound)
{
    engine::LogCapture log;
    PRFilledPolygon* line = polygon({{0, 0}, {10, 0}, {20, 0}}, true);
    EXPECT_EQ(line->triangleVertexCount, 0);
    // The border is still built around the outline.
    EXPECT_EQ(line->polyBorderVertexCount, 27);
    // An empty vector's data() may be null, so this also covers a count of 0 with no usable
    // pointer.
    PRFilledPolygon* none = polygon({}, true);
    EXPECT_EQ(none->triangleVertexCount, 0);
    EXPECT_TRUE(log.contains("border count:0"));
}

TEST_F(PRFilledPolygonTest, PixelPointsAtDoubleScaleKeepTheBorderInPoints)
{
    engine::Director::shared().setContentScaleFactor(2.0f);
    std::vector<Vec2> pixels;
    for (Vec2 p : dodecagon())
        pixels.push_back(p * 2.0f);
    PRFilledPolygon* p = polygon(pixels, true);
    ASSERT_EQ(p->polyBorderVertexCount, 108);
    // The strip is 16 points (32 pixels) across at every corner.
    float widest = 0.0f;
    for (int i = 0; i < 6; ++i)
        widest = std::max(widest, (p->polyBorderVertices[i] - p->polyBorderVertices[0]).length());
    EXPECT_GT(widest, 32.0f);
    EXPECT_LT(widest, 200.0f);
}

} // namespace
