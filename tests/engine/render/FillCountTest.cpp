/*
 * Checks the device's count of filled pixels: the area of a shape after the model-view, clipped to
 * the viewport and measured in pixels. A small device with a fixed viewport and projection draws
 * one quad or mesh at a time, and the tests compare its stats with areas worked out by hand.
 * Blended pixels are counted on their own as well as in the total.
 */
#include "engine/platform/headless/CountingDevice.h"

#include <gtest/gtest.h>

#include <array>

using engine::AffineTransform;
using engine::BlendMode;
using engine::CountingDevice;
using engine::Vertex;

namespace {

// A 960 x 640 pixel viewport over a 480 x 320 point screen: 4 pixels per square point.
struct FillDevice : CountingDevice {
    // Counting is switched on here, after the viewport and projection that set the ratio of pixels
    // to points.
    FillDevice()
    {
        setViewport(0, 0, 960, 640);
        setProjection(480, 320);
        setFillCounting(true);
    }
    // One quad of the box (x, y, w, h) in points.
    double quad(float x, float y, float w, float h, BlendMode blend = BlendMode::Normal)
    {
        // Each call reports its own quad alone, so results do not add up between calls.
        resetStats();
        // Corners go left to right, one row and then the next; texture coordinates and colours
        // stay zero because only the area matters here.
        const std::array<Vertex, 4> v{Vertex{x, y, 0, 0, 0, 0, 0, 0}, Vertex{x + w, y, 0, 0, 0, 0, 0, 0},
                                      Vertex{x, y + h, 0, 0, 0, 0, 0, 0}, Vertex{x + w, y + h, 0, 0, 0, 0, 0, 0}};
        drawQuads(1, blend, v.data(), 1);
        return stats().pixelsFilled;
    }
};

TEST(FillCount, QuadsCountTheScreenPixelsTheyCoverAndNoMore)
{
    struct Case {
        const char* name;
        std::array<float, 4> box;
        AffineTransform modelView;
        double expectedPixels;
    };
    const AffineTransform none = AffineTransform::identity();
    // A 10 x 10 point box is 100 square points, so 400 pixels; doubled both ways it is 20 x 20
    // points, so 1600. Shifted left by 240 points, the full-screen box keeps 240 points of width,
    // which is 480 pixels.
    const Case cases[] = {
        {"the whole screen", {0, 0, 480, 320}, none, 960.0 * 640.0},
        {"a 10 x 10 point box", {100, 100, 10, 10}, none, 400.0},
        {"half off the left edge", {-240, 0, 480, 320}, none, 480.0 * 640.0},
        {"wholly off the screen", {500, 0, 100, 100}, none, 0.0},
        {"far larger than the screen", {-5000, -5000, 10000, 10000}, none, 960.0 * 640.0},
        {"doubled by the model-view", {0, 0, 10, 10}, AffineTransform{2, 0, 0, 2, 0, 0}, 1600.0},
        {"moved off by the model-view", {0, 0, 10, 10}, AffineTransform{1, 0, 0, 1, 1000, 0}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device for each case, so no model-view carries over.
        FillDevice device;
        device.setModelView(c.modelView);
        EXPECT_NEAR(device.quad(c.box[0], c.box[1], c.box[2], c.box[3]), c.expectedPixels, 1e-3);
    }
}

TEST(FillCount, BlendedPixelsAreCountedApartFromOpaqueOnesAndStripsAndMeshesCountToo)
{
    FillDevice device;
    device.quad(0, 0, 480, 320, BlendMode::Opaque);
    EXPECT_EQ(device.stats().pixelsBlended, 0.0);
    device.quad(0, 0, 480, 320, BlendMode::Additive);
    EXPECT_EQ(device.stats().pixelsBlended, device.stats().pixelsFilled);

    // A strip of two triangles over a 20 x 10 point box, then a triangle list of one half.
    device.resetStats();
    // In this order points 0, 1, 2 and 1, 2, 3 tile the box as a strip, and the first three alone
    // make one half of it.
    const std::array<engine::Vec2, 4> strip{engine::Vec2(0, 0), engine::Vec2(20, 0), engine::Vec2(0, 10),
                                            engine::Vec2(20, 10)};
    device.drawMesh(engine::Primitive::TriangleStrip, 0, BlendMode::Normal, strip.data(), nullptr, 4, {});
    EXPECT_NEAR(device.stats().pixelsFilled, 800.0, 1e-3);
    // No reset in between, so this adds to the strip: 200 square points give 800 pixels and the
    // half adds 400, which makes 1200.
    device.drawMesh(engine::Primitive::Triangles, 0, BlendMode::Normal, strip.data(), nullptr, 3, {});
    EXPECT_NEAR(device.stats().pixelsFilled, 1200.0, 1e-3);
    // Lines fill next to nothing: they are not counted.
    device.drawMesh(engine::Primitive::LineStrip, 0, BlendMode::Normal, strip.data(), nullptr, 4, {});
    EXPECT_NEAR(device.stats().pixelsFilled, 1200.0, 1e-3);
}

} // namespace
