/*
 * Builds the level's fixed collision shapes out of Box2D edges. The hill and the walls each get a
 * static body at the origin, with point coordinates scaled to metres, while module edges are added
 * to a body the caller already has. The world owns the bodies; callers hold plain pointers.
 */
#include "world/StaticBodies.h"

#include <box2d/box2d.h>

namespace world {

namespace {
void addEdge(b2Body& body, b2Vec2 start, b2Vec2 end, float friction)
{
    // The shape can live on the stack because CreateFixture clones it.
    b2EdgeShape edge;
    edge.SetTwoSided(start, end);
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.density = 0.0f;
    fixture.friction = friction;
    fixture.restitution = 0.0f;
    body.CreateFixture(&fixture);
}
} // namespace

b2Body* createStaticBody(b2World& world)
{
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(0.0f, 0.0f);
    return world.CreateBody(&def);
}

// The previous pointer is dead after this call, so the caller must keep the returned one instead.
// Fewer than two key points give a body without edges.
b2Body* resetBox2DBodyWhole(b2World& world, b2Body* previous, const engine::Vec2* keyPoints, int count, float friction)
{
    if (previous)
        world.DestroyBody(previous);
    b2Body* body = createStaticBody(world);
    for (int i = 0; i + 1 < count; ++i) {
        const engine::Vec2 a = keyPoints[i] * kMetresPerPoint;
        const engine::Vec2 b = keyPoints[i + 1] * kMetresPerPoint;
        // Stretches at or below the floor are holes the truck falls through.
        if (a.y > 0.0f || b.y > 0.0f)
            addEdge(*body, {a.x, a.y}, {b.x, b.y}, friction);
    }
    return body;
}

b2Body* createWall(b2World& world, float levelWidth, float winH, float friction)
{
    b2Body* body = createStaticBody(world);
    // A screen 320 points high gives walls of 320 * 20 / 32 = 200 metres.
    const float height = winH * 20.0f * kMetresPerPoint;
    const float right = levelWidth * kMetresPerPoint;
    addEdge(*body, {0.0f, 0.0f}, {0.0f, height}, friction);
    addEdge(*body, {right, 0.0f}, {right, height}, friction);
    return body;
}

// The layout's coordinates go in unscaled, unlike the hill's, so they must already be in metres in
// the body's own frame.
void addModuleEdges(b2Body& moduleBody, const ModuleLayout& layout, float friction)
{
    for (const ModuleEdge& e : layout.edges)
        addEdge(moduleBody, {e.start.x, e.start.y}, {e.end.x, e.end.y}, friction);
}

} // namespace world
