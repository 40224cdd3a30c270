#pragma once

#include "engine/base/Geometry.h"
#include "world/ObstaclePlan.h"

namespace world {

class RandomSource;
class RoadsideBuilder;

// Scatters pickups, trees and signs along the hills, collects and places the obstacles and
// puts the start and finish marks at the ends. Returns how many pickups, trees and signs
// were placed (logged as "scount:%d" by the caller).
int insertStaticGroundObjects(const engine::Vec2* keyPoints, int count, const DressingContext& context,
                              ObstaclePlan& plan, RandomSource& random, RoadsideBuilder& builder);

// The chance of a large pickup at one place is one in this many; it rises with the level.
constexpr int largeRewardOdds(int level) { return (60 - level / 3) * 2; }

// One pickup draw: one in 24 a small pickup, else one in largeRewardOdds a large one.
// Returns true when one was placed.
bool drawReward(engine::Vec2 place, int level, RandomSource& random, RoadsideBuilder& builder);

// A tree decoration "tree<number>.png" at base; draws whether it stands behind (z -20) or in
// front of (z -5) the obstacles.
void addTree(engine::Vec2 base, int number, RandomSource& random, RoadsideBuilder& builder);

} // namespace world
