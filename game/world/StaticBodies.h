#pragma once

#include "engine/base/Geometry.h"
#include "world/ModuleLayout.h"

class b2Body;
class b2World;

namespace world {

constexpr float kMetresPerPoint = 0.03125f;

// A static body at the origin without fixtures (the ground body, and the base of the rest).
b2Body* createStaticBody(b2World& world);

// The hill's body: one edge per key point pair with a height above zero at either end.
// Destroys previous first when given. Frictions are the caller's (the run's physics).
b2Body* resetBox2DBodyWhole(b2World& world, b2Body* previous, const engine::Vec2* keyPoints, int count, float friction);

// The walls: one vertical edge twenty screen heights tall at each end of the level.
b2Body* createWall(b2World& world, float levelWidth, float winH, float friction);

// The closed chain of a module's edges on the shared module body.
void addModuleEdges(b2Body& moduleBody, const ModuleLayout& layout, float friction);

} // namespace world
