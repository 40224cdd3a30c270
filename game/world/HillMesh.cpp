/*
 * Keeps a window of key points around the view and turns it into two triangle lists, the ground
 * fill and the snow strip. resetHillVertices3 moves the window each time it is called and runs
 * rebuild only when an end of it has changed; otherwise the arrays stay as they are. Per-segment
 * strips and lengths are worked out once per outline and reused by each rebuild. Extra triangles
 * can be appended to the fill afterwards, and last until the next rebuild.
 */
#include "world/HillMesh.h"

#include <algorithm>

namespace world {

namespace {
// Whole triangles only: a full array stops at the last multiple of three.
constexpr int kTriangleCapacity = kMaxMeshVertices / 3 * 3;
} // namespace

float HillMesh::getCutLine(int textureWidth, float viewLeftX)
{
    // For a texture 256 wide the cut stays 0 up to x 512; at x 1000 it is 1000 / 256 = 3 whole
    // widths, so 768. Whole widths shift a repeating texture by whole repeats, which cannot be
    // seen.
    if (textureWidth <= 0 || !(viewLeftX > 2.0f * static_cast<float>(textureWidth)))
        return 0.0f;
    return static_cast<float>((static_cast<int>(viewLeftX) / textureWidth) * textureWidth);
}

bool HillMesh::resetHillVertices3(const engine::Vec2* keyPoints, int count, const TerrainView& view)
{
    if (count < 1)
        return false;
    // The outline is recognised by its address and count alone, so points edited in place would
    // keep their old strips.
    if (keyPoints != stripsOf || count != stripCount)
        prepareStrips(keyPoints, count);
    const float s = view.scale;
    const float winW = view.winSize.width;

    // Step back first, then walk forward: the view moves little between frames.
    fromKeyPointIndex = std::max(fromKeyPointIndex - 32, 0);
    toKeyPointIndex = std::max(toKeyPointIndex - 32, 0);
    // Testing the next point rather than the current one keeps the segment that crosses the left
    // limit. At width 480 and scale 0.5 the window reaches 120 points left of the view and 1920
    // right of its left edge.
    while (fromKeyPointIndex < count - 1 && keyPoints[fromKeyPointIndex + 1].x < view.viewLeftX - (winW * 0.125f) / s)
        ++fromKeyPointIndex;
    float maxX = 0.0f;
    while (toKeyPointIndex < count - 1 && keyPoints[toKeyPointIndex + 1].x < view.viewLeftX + (winW * 2.0f) / s) {
        ++toKeyPointIndex;
        maxX = std::max(maxX, keyPoints[toKeyPointIndex].x);
    }
    if (keyPoints[toKeyPointIndex].x != maxX && toKeyPointIndex < count - 1)
        ++toKeyPointIndex;

    // A window of one point has no segment to draw.
    if (fromKeyPointIndex == toKeyPointIndex)
        return false;
    if (fromKeyPointIndex == prevFromKeyPointIndex && toKeyPointIndex == prevToKeyPointIndex)
        return false;
    rebuild(keyPoints, view);
    return true;
}

void HillMesh::prepareStrips(const engine::Vec2* keyPoints, int count)
{
    // n points give n - 1 segments; entry i belongs to points i and i + 1, the same numbering
    // coveredSegments uses.
    const int n = std::min(count, kMaxHillKeyPoints);
    for (int i = 0; i + 1 < n; ++i) {
        strips[i] = surfaceStrip(keyPoints[i], keyPoints[i + 1]);
        segmentLengths[i] = (keyPoints[i + 1] - keyPoints[i]).length();
    }
    stripsOf = keyPoints;
    stripCount = count;
}

void HillMesh::rebuild(const engine::Vec2* keyPoints, const TerrainView& view)
{
    const int f = fromKeyPointIndex;
    const int t = toKeyPointIndex;
    borderVertexCount = 0;
    // Starting from zero also drops whatever addTerrainTriangle appended, so those triangles must
    // be added again after a rebuild.
    fillVertexCount = 0;

    float minY = 65535.0f;
    for (int i = f; i <= t; ++i)
        minY = std::min(minY, keyPoints[i].y);
    // With the lowest point at 100 and a screen 320 high, 100 - 160 is raised to 0; a view bottom
    // of -50 then pulls the fill down to -50.
    const float bottomY = std::min(std::max(minY - view.winSize.height * 0.5f, 0.0f), view.viewBottomY);
    fillBottomY = bottomY;

    const int w1 = std::max(view.borderTextureWidth, 1);
    const float c1 = getCutLine(w1, view.viewLeftX);
    // Dividing the thickness by the texture's width, as u does, keeps the pattern's proportions
    // across the strip.
    const float vb = kStripThickness / static_cast<float>(w1);
    auto u = [&](engine::Vec2 p) { return (p.x - c1) / w1; };
    borderScale = view.contentScale;
    // Worked out once per rebuild, not once per triangle.
    const FillPattern fill = FillPattern::of(view);

    engine::Vec2 p0 = keyPoints[f];
    engine::Vec2 previousLower;
    for (int i = f; i < t; ++i) {
        const engine::Vec2 p1 = keyPoints[i + 1];
        const engine::Vec2 q0(p0.x, bottomY);
        const engine::Vec2 q1(p1.x, bottomY);
        addFillTriangle(p0, p1, q0, fill);
        addFillTriangle(p1, q1, q0, fill);

        if ((p0.y <= 0.0f && p1.y <= 0.0f) || coveredSegments[i]) {
            // Below the world's floor or under a module: no snow, and the next corner closes
            // onto the surface.
            previousLower = p1;
        } else {
            const SurfaceStrip& s = strips[i];
            // Neighbouring strips meet at an angle, so a triangle from the last lower corner to
            // this strip's start fills the wedge. The window's first segment has no predecessor to
            // join.
            if (i != f) {
                addBorderVertex(s.B0, {u(s.B0), vb});
                addBorderVertex(previousLower, {u(previousLower), vb});
                addBorderVertex(s.A0, {u(s.A0), 0.0f});
            }
            // Laid by arc length so a steep segment does not squeeze the pattern.
            const float along = segmentLengths[i] / w1;
            // A segment going 30 across and 40 up is 50 long, so on a texture 100 wide u advances
            // by 0.5, not 0.3.
            const float uB = u(s.B0);
            const float uA = u(s.A0);
            addBorderVertex(s.B0, {uB, vb});
            addBorderVertex(s.B1, {uB + along, vb});
            addBorderVertex(s.A0, {uA, 0.0f});
            addBorderVertex(s.B1, {uB + along, vb});
            addBorderVertex(s.A1, {uA + along, 0.0f});
            addBorderVertex(s.A0, {uA, 0.0f});
            previousLower = s.B1;
        }
        p0 = p1;
    }
    prevFromKeyPointIndex = f;
    prevToKeyPointIndex = t;
}

void HillMesh::addBorderVertex(engine::Vec2 p, engine::Vec2 uv)
{
    if (borderVertexCount >= kTriangleCapacity)
        return;
    borderVertices[borderVertexCount] = p * borderScale;
    borderTexCoords[borderVertexCount] = uv;
    ++borderVertexCount;
}

void HillMesh::addTerrainTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, const TerrainView& view)
{
    addFillTriangle(a, b, c, FillPattern::of(view));
}

HillMesh::FillPattern HillMesh::FillPattern::of(const TerrainView& view)
{
    const int w2 = std::max(view.fillTextureWidth, 1);
    return {getCutLine(w2, view.viewLeftX), static_cast<float>(1.0 / w2), view.contentScale};
}

void HillMesh::addFillTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, const FillPattern& fill)
{
    // Room is checked for all three corners at once, so a full array never ends in part of a
    // triangle.
    if (fillVertexCount + 3 > kTriangleCapacity)
        return;
    for (const engine::Vec2& p : {a, b, c}) {
        fillVertices[fillVertexCount] = p * fill.contentScale;
        fillTexCoords[fillVertexCount] = engine::Vec2((p.x - fill.cutLine) * fill.perPixel, p.y * fill.perPixel);
        ++fillVertexCount;
    }
}

} // namespace world
