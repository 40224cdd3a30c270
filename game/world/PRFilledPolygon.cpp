/*
 * Draws a closed outline as a textured fill with an optional border strip on top. setPoints cuts
 * the outline into triangles, builds the border if it is enabled and measures a box around both;
 * setTexture swaps the fill image. Either one refreshes the texture coordinates, because these
 * depend on the vertices and on the texture's width. The polygon holds one reference to each of
 * its two textures. Vertices and bounds are in pixels, and draw maps them to the node's points.
 */
#include "world/PRFilledPolygon.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "world/MeshDrawing.h"
#include "world/PolygonBorder.h"
#include "world/Triangulate.h"

#include <algorithm>

namespace {

// Coordinates run past 1 on any outline larger than the texture, so the fill has to repeat both
// ways.
constexpr engine::TexParams kFillParams{engine::TextureFilter::Nearest, engine::TextureFilter::Nearest,
                                        engine::TextureWrap::Repeat, engine::TextureWrap::Repeat};
// The border repeats along the outline but clamps across its thickness, so filtering does not
// blend one edge of the image into the other.
constexpr engine::TexParams kBorderParams{engine::TextureFilter::Linear, engine::TextureFilter::Linear,
                                          engine::TextureWrap::Repeat, engine::TextureWrap::ClampToEdge};

constexpr engine::Color4B kWhite{255, 255, 255, 255};

} // namespace

PRFilledPolygon* PRFilledPolygon::create() { return engine::createAutoreleased<PRFilledPolygon>(); }

// Gives back the references taken in setTexture and buildBorder.
PRFilledPolygon::~PRFilledPolygon()
{
    if (borderTexture)
        borderTexture->release();
    if (fillTexture)
        fillTexture->release();
}

bool PRFilledPolygon::initWithPoints(const engine::Vec2* points, int count, engine::Texture2D* texture)
{
    // No coordinates can be worked out at this point if there is no fill texture yet; setTexture
    // fills them in next.
    setPoints(points, count);
    setTexture(texture);
    return true;
}

std::vector<engine::Vec2> PRFilledPolygon::triangulateVertices(const engine::Vec2* points, int count)
{
    Vector2dVector contour;
    contour.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i)
        contour.emplace_back(points[i].x, points[i].y);
    // An outline that cannot be cut into ears shows the triangles found so far.
    Vector2dVector result;
    Triangulate::Process(contour, result);
    std::vector<engine::Vec2> corners;
    corners.reserve(result.size());
    for (const Vector2d& v : result)
        corners.emplace_back(v.x, v.y);
    triangleVertexCount = static_cast<int>(corners.size());
    return corners;
}

void PRFilledPolygon::setPoints(const engine::Vec2* points, int count)
{
    triangleVertices = triangulateVertices(points, count);
    // Sized to the new vertices even without a texture, so the two arrays passed to drawMesh match
    // in length.
    triangleTexCoords.assign(triangleVertices.size(), engine::Vec2());
    calculateTextureCoordinates();
    if (borderEnabled)
        buildBorder(points, count);
    // Has to come after buildBorder, because the strip counts towards the box.
    measureBounds();
}

void PRFilledPolygon::measureBounds()
{
    const std::size_t borderCount = static_cast<std::size_t>(polyBorderVertexCount);
    if (triangleVertices.empty() && borderCount == 0) {
        bounds = engine::Rect();
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box: corners
    // spanning x 100 to 300 and y 50 to 80 give a box at (100, 50), 200 wide and 30 high.
    const engine::Vec2 first = triangleVertices.empty() ? polyBorderVertices[0] : triangleVertices[0];
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    auto take = [&](const engine::Vec2& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (const engine::Vec2& p : triangleVertices)
        take(p);
    // Only the vertices in use are taken; the array's unused tail is zeros and would stretch the
    // box to the origin.
    for (std::size_t i = 0; i < borderCount; ++i)
        take(polyBorderVertices[i]);
    bounds = engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

void PRFilledPolygon::buildBorder(const engine::Vec2* points, int count)
{
    engine::Texture2D* texture = engine::TextureCache::shared().addImage("terrain1.png");
    if (texture) {
        texture->setTexParameters(kBorderParams);
        // The cache may hand back the texture already held, so the new reference is taken before
        // the old one is released.
        texture->retain();
    }
    if (borderTexture)
        borderTexture->release();
    borderTexture = texture;

    // buildPolygonBorder gets bare pointers and no capacity, so it must stay within ten vertices
    // per outline point.
    const int capacity = count > 0 ? 10 * count : 0;
    polyBorderVertices.assign(capacity, engine::Vec2());
    polyBorderTexCoords.assign(capacity, engine::Vec2());
    polyBorderVertexCount = 0;
    // Without the image the count stays 0 and the polygon is drawn without a border.
    if (borderTexture)
        polyBorderVertexCount = world::buildPolygonBorder(
            points, count, engine::Director::shared().contentScaleFactor(), borderTexture->contentSize().width,
            polyBorderVertices.data(), polyBorderTexCoords.data());
    engine::logDebug("border count:%d", polyBorderVertexCount);
}

void PRFilledPolygon::setTexture(engine::Texture2D* texture)
{
    // Retaining first lets the current texture be set again without losing its last reference.
    // Null is accepted and leaves the polygon with nothing to draw.
    if (texture)
        texture->retain();
    if (fillTexture)
        fillTexture->release();
    fillTexture = texture;
    if (fillTexture)
        fillTexture->setTexParameters(kFillParams);
    updateBlendFunc();
    calculateTextureCoordinates();
}

void PRFilledPolygon::calculateTextureCoordinates()
{
    if (!fillTexture || fillTexture->pixelsWide() <= 0 || triangleVertices.empty())
        return;
    // Both axes are divided by the width: on a texture 256 pixels wide, the vertex (512, 128) gets
    // (2, 0.5).
    const float perPixel = 1.0f / static_cast<float>(fillTexture->pixelsWide());
    for (std::size_t i = 0; i < triangleVertices.size(); ++i)
        triangleTexCoords[i] = triangleVertices[i] * perPixel;
}

void PRFilledPolygon::prepareImages()
{
    for (const engine::Texture2D* texture : {fillTexture, borderTexture})
        if (texture)
            texture->name();
    Node::prepareImages();
}

// Opacity is ignored and the colour is always opaque white, so fading the node does not fade its
// mesh.
void PRFilledPolygon::draw(engine::Renderer& renderer, const engine::AffineTransform& worldTransform, float opacity)
{
    (void)opacity;
    // A missing fill texture hides the border as well.
    if (!fillTexture)
        return;
    const engine::AffineTransform t =
        world::pixelsToPoints(worldTransform, engine::Director::shared().contentScaleFactor());
    // bounds is in the same pixel space as the vertices, so the test must use t and not
    // worldTransform.
    if (renderer.isOffScreen(t, bounds))
        return;
    renderer.drawMesh(t, fillTexture, triangleVertices.data(), triangleTexCoords.data(), triangleVertexCount, kWhite,
                      world::kMeshBlend);
    if (borderEnabled && borderTexture && polyBorderVertexCount != 0)
        renderer.drawMesh(t, borderTexture, polyBorderVertices.data(), polyBorderTexCoords.data(),
                          polyBorderVertexCount, kWhite, world::kMeshBlend);
}
