/*
 * Lays out the modules of all levels at two scales and checks that each outline is free of
 * crossings, splits into triangles and stays above the bottom of the world. Each halved module
 * passes through the layout code to become a polygon, which the local crossing check and the
 * triangulator then examine separately. A small test of the crossing check itself guards against
 * it accepting everything.
 */
#include "levels/LevelData.h"
#include "world/ModuleLayout.h"
#include "world/Triangulate.h"

#include <gtest/gtest.h>

namespace {

// The outline in pixels, as the module builder hands it to the polygon.
Vector2dVector pixelOutline(const engine::Vec2* v, int n, engine::Size size, engine::Vec2 position, float scale)
{
    Vector2dVector out;
    for (const engine::Vec2& p : world::layoutModule(v, n, size, position, {2.0f, 1.5f}, scale).polygon)
        out.emplace_back(p.x, p.y);
    return out;
}

// Positive when the path o, a, b turns left, negative when it turns right, and zero when the three
// lie on one line.
float cross(Vector2d o, Vector2d a, Vector2d b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Each segment's ends must lie strictly on opposite sides of the other. Touching ends and overlaps
// along one line give a zero and don't count as crossing.
bool segmentsCross(Vector2d a, Vector2d b, Vector2d c, Vector2d d)
{
    const float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool isSimple(const Vector2dVector& poly)
{
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            // The first and last edges meet at vertex 0, so they are neighbours like i and i + 1,
            // which the inner loop leaves out by starting at i + 2.
            if (i == 0 && j == n - 1)
                continue;
            if (segmentsCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n]))
                return false;
        }
    return true;
}

// Triangulation alone would let an outline cross itself where no ear test looks; and a
// module reaching below the world would give a pit a floor.
TEST(ModuleOutlines, EveryModuleOfEveryLevelIsSimpleAndTriangulates)
{
    int modules = 0;
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        const levels::LevelRecord& record = levels::levelRecord(level);
        // Checked in both directions: levels 1 to 15 have no modules, and each later level has at
        // least one.
        EXPECT_EQ(record.moduleCount == 0, level <= 15) << "level " << level;
        int index = 0;
        levels::forEachHalvedModule(
            record, [&](const engine::Vec2* v, int n, engine::Size size, engine::Vec2 position, int) {
                ++index;
                ++modules;
                for (float scale : {1.0f, 2.0f}) {
                    const Vector2dVector outline = pixelOutline(v, n, size, position, scale);
                    Vector2dVector triangles;
                    EXPECT_TRUE(isSimple(outline)) << "level " << level << " module " << index;
                    EXPECT_TRUE(Triangulate::Process(outline, triangles)) << "level " << level << " module " << index;
                    // A simple outline of n vertices splits into n - 2 triangles of three points
                    // each: 15 vertices give 39 points.
                    EXPECT_EQ(triangles.size(), 3u * (n - 2)) << "level " << level << " module " << index;
                    for (const Vector2d& p : outline)
                        EXPECT_GT(p.y, 0.0f) << "level " << level << " module " << index << " reaches below the world";
                }
            });
    }
    // The total would expose modules that were never visited; each counts once, not once per
    // scale.
    EXPECT_EQ(modules, 212);
}

TEST(ModuleOutlines, TheSimplicityCheckCatchesACrossedOutline)
{
    // Taken in this order, the edge from (0, 0) to (2, 2) crosses the one from (2, 0) to (0, 2).
    const Vector2dVector bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    EXPECT_FALSE(isSimple(bowTie));
    const Vector2dVector square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_TRUE(isSimple(square));
}

} // namespace
