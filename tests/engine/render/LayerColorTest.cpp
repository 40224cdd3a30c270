/*
 * Visits colour layers between beginFrame and endFrame, then checks the vertices kept by the
 * recording device and the renderer's draw-call count. The corners show the layer's place and
 * size, and the vertex alpha shows how its own opacity combines with that of its parent.
 */
#include "RenderFixture.h"

#include "engine/scene/LayerColor.h"

using namespace engine;

using LayerColorTest = RenderTest;

TEST_F(LayerColorTest, FillsItsSizeWithItsColourFadedByOpacity)
{
    LayerColor* layer = LayerColor::create(Color4B{10, 20, 30, 200}, 100, 50);
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(Size(100, 50), layer->contentSize());
    EXPECT_EQ(200, layer->opacity());
    layer->setPosition(5, 7);

    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    layer->visit(renderer(), AffineTransform::identity(), 0.5f);
    renderer().endFrame();

    const std::vector<Vertex>& v = device().lastQuads;
    ASSERT_EQ(4u, v.size());
    // Vertex 0 is the bottom-left corner and vertex 3 the top-right: position (5, 7) plus size 100
    // x 50 gives (105, 57).
    EXPECT_FLOAT_EQ(5, v[0].x);
    EXPECT_FLOAT_EQ(7, v[0].y);
    EXPECT_FLOAT_EQ(105, v[3].x);
    EXPECT_FLOAT_EQ(57, v[3].y);
    EXPECT_EQ(10, v[0].r);
    EXPECT_EQ(30, v[0].b);
    EXPECT_EQ(100, v[0].a) << "its own alpha times the parent's opacity";
    EXPECT_EQ(0u, device().recordedDraw(0).texture);
}

TEST_F(LayerColorTest, DefaultsToTheWholeScreenAndSkipsDrawingWhenTransparent)
{
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 0});
    EXPECT_EQ(Director::shared().winSize(), layer->contentSize());
    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    layer->visit(renderer(), AffineTransform::identity(), 1.0f);
    renderer().endFrame();
    EXPECT_EQ(0u, renderer().lastFrameStats().drawCalls);
}

TEST_F(LayerColorTest, ShadesWithoutFadingWhatItHolds)
{
    LayerColor* shade = LayerColor::create(Color4B{0, 0, 0, 64}, 100, 50);
    LayerColor* inner = LayerColor::create(Color4B{200, 0, 0, 255}, 10, 10);
    shade->addChild(inner);
    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    shade->visit(renderer(), AffineTransform::identity(), 1.0f);
    renderer().endFrame();

    const std::vector<Vertex>& v = device().lastQuads;
    ASSERT_EQ(8u, v.size());
    // The parent is drawn beneath its child, so vertices 0 to 3 are the shade's and 4 to 7 the
    // inner layer's, both in one batch.
    EXPECT_EQ(64, v[0].a);
    EXPECT_EQ(255, v[4].a) << "an overlay's buttons stay opaque";

    // With cascading on, the shade's 64 / 255 multiplies the inner layer's 255, which leaves 64.
    shade->setCascadeOpacityEnabled(true);
    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    shade->visit(renderer(), AffineTransform::identity(), 1.0f);
    renderer().endFrame();
    EXPECT_EQ(64, device().lastQuads[4].a);
}
