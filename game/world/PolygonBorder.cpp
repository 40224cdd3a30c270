/*
 * Walks the outline once and emits a textured triangle list for the strip around it. Pixels are
 * divided down to points so surfaceStrip can apply its fixed thickness, and the finished corners
 * are multiplied back at the end. Each segment gives a quad, and small triangles fill the wedge
 * where two segments meet.
 */
#include "world/PolygonBorder.h"

#include "world/SurfaceStrip.h"

namespace world {

int buildPolygonBorder(const engine::Vec2* points, int count, float contentScale, float borderTextureWidth,
                       engine::Vec2* out, engine::Vec2* outTexCoords)
{
    if (count <= 0 || borderTextureWidth <= 0.0f || contentScale <= 0.0f)
        return 0;
    const float w = borderTextureWidth;
    // v runs from 0 on the A side to this value on the B side; a texture 64 points wide gives 16 /
    // 64 = 0.25.
    const float vb = kStripThickness / w;
    int n = 0;
    auto put = [&](engine::Vec2 p, float u, float v) {
        out[n] = p;
        outTexCoords[n] = engine::Vec2(u, v);
        ++n;
    };

    engine::Vec2 firstLower;
    engine::Vec2 previousLower;
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 p0 = points[i] / contentScale;
        const engine::Vec2 p1 = points[(i + 1) % count] / contentScale;
        const SurfaceStrip s = surfaceStrip(p0, p1);
        if (i > 0) {
            put(s.B0, s.B0.x / w, vb);
            put(previousLower, previousLower.x / w, vb);
            put(s.A0, s.A0.x / w, 0.0f);
        } else {
            // Kept until the last segment, whose closing triangle needs the first segment's lower
            // corner.
            firstLower = s.B0;
        }
        if (i == count - 1) {
            put(firstLower, firstLower.x / w, vb);
            put(s.B1, s.B1.x / w, vb);
            put(s.A1, s.A1.x / w, 0.0f);
        }
        // u advances by the segment's length, not its x extent, so steep segments do not stretch
        // the texture.
        const float length = (p1 - p0).length();
        put(s.B0, s.B0.x / w, vb);
        put(s.B1, (s.B0.x + length) / w, vb);
        put(s.A0, s.A0.x / w, 0.0f);
        put(s.B1, (s.B0.x + length) / w, vb);
        put(s.A1, (s.A0.x + length) / w, 0.0f);
        put(s.A0, s.A0.x / w, 0.0f);
        previousLower = s.B1;
    }
    for (int i = 0; i < n; ++i)
        out[i] *= contentScale;
    return n;
}

} // namespace world
