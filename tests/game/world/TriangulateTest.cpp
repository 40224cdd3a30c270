/*
 * Tests the ear-cutting triangulation, first as a whole through Process and then through its
 * parts: signed area, point-in-triangle and the ear test. Process accepts outlines of either
 * direction and appends three corners per triangle; on an outline it cannot finish it returns
 * false.
 */
#include "world/Triangulate.h"

#include <gtest/gtest.h>

namespace {

using Triangles = Vector2dVector;

struct Case {
    const char* name;
    Vector2dVector outline;
    bool ok;
    Triangles triangles;
};

TEST(Triangulate, CasesFromTheOutlines)
{
    // The triangles come out counter-clockwise for both input directions. Their order is pinned
    // too, so a different but equally valid cut would fail here.
    const Case cases[] = {
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}}},
        {"counter-clockwise square",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         true,
         {{0, 1}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"L shape",
         {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
         true,
         {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 1}, {1, 1}, {1, 1}, {0, 2}, {0, 0}}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false, {}},
        {"two points", {{0, 0}, {1, 0}}, false, {}},
    };
    for (const Case& c : cases) {
        Triangles result;
        EXPECT_EQ(Triangulate::Process(c.outline, result), c.ok) << c.name;
        EXPECT_EQ(result, c.triangles) << c.name;
    }
}

TEST(Triangulate, AreaIsSignedByOrientation)
{
    // The sign gives the direction, with y up: negative for clockwise, positive for
    // counter-clockwise.
    EXPECT_FLOAT_EQ(Triangulate::Area({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), -1.0f);
    EXPECT_FLOAT_EQ(Triangulate::Area({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1.0f);
    EXPECT_FLOAT_EQ(Triangulate::Area({}), 0.0f);
}

TEST(Triangulate, PointsOnAnEdgeAreInside)
{
    EXPECT_TRUE(Triangulate::InsideTriangle(0, 0, 2, 0, 0, 2, 1, 0));
    EXPECT_TRUE(Triangulate::InsideTriangle(0, 0, 2, 0, 0, 2, 0.5f, 0.5f));
    // The slanted side lies on x + y = 2, and this point's sum is 3.
    EXPECT_FALSE(Triangulate::InsideTriangle(0, 0, 2, 0, 0, 2, 1.5f, 1.5f));
}

TEST(Triangulate, ReflexCornerIsNoEar)
{
    // The L shape's inner corner (1,1) between (2,1) and (1,2).
    const Vector2dVector l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const int V[] = {0, 1, 2, 3, 4, 5};
    // From (2,1) over (1,1) to (1,2) the outline turns clockwise, against its own direction.
    // Corners 0, 1, 2 turn the right way and form the first triangle of the L shape above.
    EXPECT_FALSE(Triangulate::Snip(l, 2, 3, 4, 6, V));
    EXPECT_TRUE(Triangulate::Snip(l, 0, 1, 2, 6, V));
}

TEST(Triangulate, NonSimpleOutlineGivesUpKeepingWhatItFound)
{
    // A bow tie crosses itself.
    const Vector2dVector bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    Triangles result;
    EXPECT_FALSE(Triangulate::Process(bowTie, result));
    // The number of triangles is left open; what counts is that no partial triangle remains.
    EXPECT_EQ(result.size() % 3, 0u);
}

} // namespace
