/*
 * Collects possible obstacle spots along the hills, decides by random draws how many stones, logs
 * and drums to put there, then shuffles the spots and hands them out. Spots must all be recorded
 * before applyBarrierBuffer runs, since it works from the final counts. The context's placement
 * questions answer false when it has no FairPlacement.
 */
#include "world/ObstaclePlan.h"

#include "world/FairPlacement.h"
#include "world/RandomSource.h"
#include "world/RoadsideBuilder.h"

#include <utility>

namespace world {

bool DressingContext::keepsClear(float x) const { return fair && fair->keepsClear(x); }

bool DressingContext::buries(engine::Vec2 point) const { return fair && fair->buried(point); }

bool DressingContext::keepsRollersOff(engine::Vec2 spot) const { return fair && fair->keepsRollersOff(spot); }

void ObstaclePlan::intertToBarrierBuffer(engine::Vec2 p, const DressingContext& context, RandomSource& random)
{
    if (barrierCount >= kMaxBarrierCandidates)
        return;
    const float margin = context.winW * 0.5f;
    if (p.x < margin || p.x > context.levelWidth - margin)
        return;
    // The offset is added because the obstacle will stand there, while the buffer holds the bare
    // point.
    if (context.keepsClear(p.x + static_cast<float>(barrierOffset)))
        return;
    barrierBuffer[barrierCount++] = p;

    if (stoneCount + woodCount + drumCount > context.obstacleLimit)
        return;
    // Each recorded spot raises at most one count, so the counts together never exceed the
    // recorded spots and the stone loop cannot run past them.
    if (random.next() % 32 == 1)
        ++stoneCount;
    else if (random.next() % 64 == 1)
        ++woodCount;
    else if (random.next() % 64 == 1)
        ++drumCount;
}

void ObstaclePlan::applyBarrierBuffer(const DressingContext& context, RandomSource& random, RoadsideBuilder& builder)
{
    // Also keeps the remainders below from dividing by zero.
    if (barrierCount < 1)
        return;
    for (int k = 0; k < barrierCount / 2; ++k) {
        const int i = random.next() % barrierCount;
        const int j = random.next() % barrierCount;
        if (i != j)
            std::swap(barrierBuffer[i], barrierBuffer[j]);
    }
    const engine::Vec2 offset(static_cast<float>(barrierOffset), static_cast<float>(barrierOffset));
    int next = 0;
    for (int k = 0; k < stoneCount; ++k)
        builder.addStone(barrierBuffer[next++] + offset, random.next() % 8 + 1);
    // Skipping a candidate draws nothing, so the draws stay as they were.
    auto nextStill = [&] {
        // next is shared by all three kinds, so no spot is used twice; once the spots run out, the
        // remaining logs and drums are dropped.
        while (next < barrierCount && context.keepsRollersOff(barrierBuffer[next] + offset))
            ++next;
        return next < barrierCount;
    };
    for (int k = 0; k < woodCount; ++k) {
        if (nextStill())
            builder.addStaticWood(barrierBuffer[next++] + offset);
    }
    for (int k = 0; k < drumCount; ++k) {
        // Drawn before the search, so a dropped drum still uses up its draw.
        const int kind = random.next() % 8 + 1;
        if (nextStill())
            builder.addDrum(barrierBuffer[next++] + offset, kind);
    }
}

} // namespace world
