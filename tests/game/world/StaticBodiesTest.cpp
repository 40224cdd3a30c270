/*
 * Checks the static Box2D bodies made for walls, hills and modules. Positions go in as points and
 * come out as edge shapes in metres, at 32 points to the metre; the tests read those edges back
 * from the body's fixtures. The world is never stepped, so its gravity has no influence.
 */
#include "world/StaticBodies.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vec2;

// The shapes belong to the body's fixtures, so the pointers end with the body. The type test must
// come before the cast.
std::vector<const b2EdgeShape*> edges(const b2Body* body)
{
    std::vector<const b2EdgeShape*> out;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f->GetType() == b2Shape::e_edge)
            out.push_back(static_cast<const b2EdgeShape*>(f->GetShape()));
    return out;
}

// Searches the whole list because Box2D puts new fixtures at its front. Direction matters: a must
// be the edge's first vertex.
bool hasEdge(const b2Body* body, b2Vec2 a, b2Vec2 b)
{
    for (const b2EdgeShape* e : edges(body))
        if (b2Distance(e->m_vertex1, a) < 1e-4f && b2Distance(e->m_vertex2, b) < 1e-4f)
            return true;
    return false;
}

TEST(StaticBodies, WallsStandAtBothEndsTwentyScreensTall)
{
    b2World world({0, -15});
    const b2Body* wall = world::createWall(world, 10020.0f, 320.0f, 0.2f);
    EXPECT_EQ(wall->GetType(), b2_staticBody);
    EXPECT_EQ(edges(wall).size(), 2u);
    // The height is 20 * 320 / 32 = 200 m, and the far wall stands at 10020 / 32 = 313.125 m.
    EXPECT_TRUE(hasEdge(wall, {0, 0}, {0, 200}));
    EXPECT_TRUE(hasEdge(wall, {313.125f, 0}, {313.125f, 200}));
    EXPECT_FLOAT_EQ(wall->GetFixtureList()->GetFriction(), 0.2f);
}

TEST(StaticBodies, HillEdgesSkipStretchesAtTheFloorAndRebuildReplaces)
{
    b2World world({0, -15});
    const Vec2 hill[] = {{0, 64}, {64, 0}, {128, 0}, {192, 32}};
    b2Body* body = world::resetBox2DBodyWhole(world, nullptr, hill, 4, 1.0f);
    EXPECT_EQ(edges(body).size(), 2u);
    EXPECT_TRUE(hasEdge(body, {0, 2}, {2, 0}));
    EXPECT_TRUE(hasEdge(body, {4, 0}, {6, 1}));
    EXPECT_FLOAT_EQ(body->GetFixtureList()->GetFriction(), 1.0f);
    EXPECT_FLOAT_EQ(body->GetFixtureList()->GetRestitution(), 0.0f);

    // The old body is passed in and destroyed, so its pointer has to be replaced by the returned
    // one.
    body = world::resetBox2DBodyWhole(world, body, hill, 4, 1.0f);
    EXPECT_EQ(world.GetBodyCount(), 1);
}

TEST(StaticBodies, ModuleEdgesCloseTheOutline)
{
    b2World world({0, -15});
    b2Body* body = world::createStaticBody(world);
    const Vec2 outline[] = {{-1, 0}, {1, 0}, {0, 1}};
    world::addModuleEdges(*body, world::layoutModule(outline, 3, {64, 64}, {0, 0}, {2.0f, 1.5f}, 1.0f), 1.0f);
    EXPECT_EQ(edges(body).size(), 3u);
    // Centre (1, 1) m: the last edge runs from (0, 1) + centre back to (-1, 0) + centre, stretched.
    EXPECT_TRUE(hasEdge(body, {2, 3}, {0, 1.5f}));
}

} // namespace
