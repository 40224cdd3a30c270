#pragma once

#include "engine/base/Geometry.h"
#include "world/ObstaclePlan.h"

#include <vector>

namespace world {

class RandomSource;
class RoadsideBuilder;

struct ModuleEdge {
    engine::Vec2 start; // metres
    engine::Vec2 end;
};

// A module placed like a ground piece whose rectangle starts at its position, and stretched
// by the hills' scale: the outline for drawing (pixels) and the closed chain of edges.
struct ModuleLayout {
    std::vector<engine::Vec2> polygon;
    std::vector<ModuleEdge> edges;
};

// vertices in metres, size and position in points, all already halved by the level.
ModuleLayout layoutModule(const engine::Vec2* vertices, int count, engine::Size size, engine::Vec2 position,
                          engine::Vec2 hillScale, float contentScale);

// Trees, pickups and obstacles along the edges that run more than 32 points to the right,
// drawn in the module's own edge order.
void dressModule(const ModuleLayout& layout, const DressingContext& context, RandomSource& random,
                 RoadsideBuilder& builder);

} // namespace world
