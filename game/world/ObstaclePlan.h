#pragma once

#include "engine/base/Geometry.h"

namespace world {

class FairPlacement;
class RandomSource;
class RoadsideBuilder;

constexpr int kBarrierBufferSize = 512;
// Candidates beyond this many are ignored.
constexpr int kMaxBarrierCandidates = 508;

// Where the level and screen stand while obstacles are chosen.
struct DressingContext {
    int level = 1;           // currentLevel
    float winW = 480.0f;     // logical screen width
    float levelWidth = 0.0f; // the finished level's right end
    // Places kept free of obstacles and pickups; null keeps none.
    const FairPlacement* fair = nullptr;
    // The level's: obstacle counts stop rising once their total exceeds it, so they reach one
    // more. Below zero the level gets no loose obstacles at all.
    int obstacleLimit = -1;

    bool placesObstacles() const { return obstacleLimit >= 0; }

    bool keepsClear(float x) const;
    bool buries(engine::Vec2 point) const;
    bool keepsRollersOff(engine::Vec2 spot) const;
};

// Obstacle places collected along the hills and how many of each kind they will get.
struct ObstaclePlan {
    int barrierOffset = 0;
    int barrierCount = 0;
    engine::Vec2 barrierBuffer[kBarrierBufferSize];
    int stoneCount = 0;
    int woodCount = 0;
    int drumCount = 0;

    void clear() { *this = ObstaclePlan(); }
    // Records one candidate (none within half a screen of either end, nor where the context
    // keeps the road clear) and may raise one count.
    void intertToBarrierBuffer(engine::Vec2 p, const DressingContext& context, RandomSource& random);
    // Shuffles the candidates and places the counted obstacles on the first ones; a drum or
    // log passes over the candidates it would roll away from.
    void applyBarrierBuffer(const DressingContext& context, RandomSource& random, RoadsideBuilder& builder);
};

} // namespace world
