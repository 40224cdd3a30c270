/*
 * Walks the key points from left to right in steps of about 32 points and rolls the dice at each
 * step for a pickup, a tree and a sign. Obstacle places are only collected in the plan during the
 * walk and are built from it afterwards, before the start and finish marks are added. Every roll
 * comes from the one RandomSource, so adding, dropping or reordering a draw changes everything
 * placed after it.
 */
#include "world/RoadsideDressing.h"

#include "world/RandomSource.h"
#include "world/RoadsideBuilder.h"

#include <cmath>
#include <cstdio>

namespace world {

namespace {
constexpr int kBarrierOffset = 32;
constexpr float kStepLength = 32.0f;

// The finish is placed from the size of its own image: with a level 1000 wide and dest.png 200
// wide, dest.png goes to x = 1050 and stop.png to 850. A zero size puts both at the level's right
// end. Needs at least one key point.
void addEndMarks(const engine::Vec2* keyPoints, int count, const DressingContext& context, RoadsideBuilder& builder)
{
    builder.addDecoration("go.png", {context.winW * 0.43f, keyPoints[0].y}, {0.0f, 0.0f}, kNoTag, -20);
    const float lastY = keyPoints[count - 1].y;
    const engine::Size dest = builder.imageSize("dest.png");
    const engine::Vec2 destPosition(context.levelWidth + 0.25f * dest.width, lastY - 0.04f * dest.height);
    builder.addDecoration("dest.png", destPosition, {1.0f, 0.0f}, kNoTag, -6);
    builder.addDecoration("stop.png", {destPosition.x - dest.width, lastY}, {1.0f, 0.0f}, kNoTag, -5);
}
} // namespace

void addTree(engine::Vec2 base, int number, RandomSource& random, RoadsideBuilder& builder)
{
    char file[32];
    std::snprintf(file, sizeof file, "tree%d.png", number);
    const int z = random.next() % 2 == 1 ? -20 : -5;
    builder.addDecoration(file, base, {0.5f, 0.1f}, kTreeTag, z);
}

// The second draw is made only when the first fails, so a call uses one or two numbers. At level
// 30 the large reward's odds are one in (60 - 10) * 2 = 100.
bool drawReward(engine::Vec2 place, int level, RandomSource& random, RoadsideBuilder& builder)
{
    if (random.next() % 24 == 1) {
        builder.addReward(place, 1);
        return true;
    }
    if (random.next() % largeRewardOdds(level) == 1) {
        builder.addReward(place, 2);
        return true;
    }
    return false;
}

int insertStaticGroundObjects(const engine::Vec2* keyPoints, int count, const DressingContext& context,
                              ObstaclePlan& plan, RandomSource& random, RoadsideBuilder& builder)
{
    plan.clear();
    int scount = 0;
    for (int i = 1; i < count; ++i) {
        const engine::Vec2 a = keyPoints[i - 1];
        const engine::Vec2 b = keyPoints[i];
        // Pairs that do not run to the right, or that have neither end above zero, get nothing.
        if (!(b.x > a.x) || !(a.y > 0.0f || b.y > 0.0f))
            continue;
        plan.barrierOffset = kBarrierOffset;
        // One step per 32 points, rounded down: a pair 100 wide gives 3 steps of 33.3, and one
        // narrower than 32 gives none.
        const int n = static_cast<int>(std::fabs(b.x - a.x) * 0.03125f);
        if (n < 1)
            continue;
        for (int j = 0; j < n; ++j) {
            // j stops before n, so the right end is left to the next pair and is not dressed
            // twice.
            const engine::Vec2 base(a.x + ((b.x - a.x) / n) * j, a.y + ((b.y - a.y) / n) * j);
            // Puts the pickup 16, 32 or 48 points above the base. This number is drawn even when
            // the place turns out to be buried.
            const int k = random.next() % 3;
            const engine::Vec2 place(base.x + kStepLength, base.y + 16.0f * k + 16.0f);
            // A pickup inside the ground could be neither seen nor taken: no draw for it.
            if (!context.buries(place) && drawReward(place, context.level, random, builder))
                ++scount;
            if (random.next() % 16 == 1) {
                addTree(base, random.next() % 16 + 1, random, builder);
                ++scount;
            }
            if (random.next() % 128 == 1) {
                char file[32];
                std::snprintf(file, sizeof file, "sign%d.png", random.next() % 5 + 1);
                builder.addDecoration(file, base, {0.5f, 0.2f}, kSignTag, -20);
                ++scount;
            }
            if (context.placesObstacles())
                plan.intertToBarrierBuffer(base, context, random);
        }
    }
    // Runs after the walk, when the buffer holds the places from all the pairs.
    plan.applyBarrierBuffer(context, random, builder);
    if (count > 0)
        addEndMarks(keyPoints, count, context, builder);
    return scount;
}

} // namespace world
