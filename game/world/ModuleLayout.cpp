#include "world/ModuleLayout.h"

#include "world/RandomSource.h"
#include "world/RoadsideBuilder.h"
#include "world/RoadsideDressing.h"
#include "world/WorldScale.h"

namespace world {

namespace {
constexpr float kMinDressedRun = 32.0f;

// One obstacle try at a spot on a module edge; returns true when one was placed.
bool drawObstacle(engine::Vec2 spot, const DressingContext& context, RandomSource& random, RoadsideBuilder& builder)
{
    // Nothing is drawn for a spot within half a screen of the start, nor where the road must
    // stay clear.
    if (!(spot.x > context.winW * 0.5f) || context.keepsClear(spot.x))
        return false;
    if (random.next() % 32 == 1) {
        builder.addStone(spot, random.next() % 8 + 1);
        return true;
    }
    // A drum or log that would roll away is drawn but not put, so the draws stay as they were.
    if (random.next() % 64 == 1) {
        if (context.keepsRollersOff(spot))
            return false;
        builder.addStaticWood(spot);
        return true;
    }
    if (random.next() % 64 == 1) {
        const int kind = random.next() % 8 + 1;
        if (context.keepsRollersOff(spot))
            return false;
        builder.addDrum(spot, kind);
        return true;
    }
    return false;
}
} // namespace

ModuleLayout layoutModule(const engine::Vec2* vertices, int count, engine::Size size, engine::Vec2 position,
                          engine::Vec2 hillScale, float contentScale)
{
    ModuleLayout layout;
    if (count <= 0)
        return layout;
    layout.polygon.reserve(count);
    layout.edges.reserve(count);
    const float sx = hillScale.x;
    const float sy = hillScale.y;
    const float cx = (size.width * 0.5f + position.x) / kPointsPerMetre;
    const float cy = (size.height * 0.5f + position.y) / kPointsPerMetre;
    for (int j = 0; j < count; ++j) {
        const engine::Vec2 v = vertices[j];
        const engine::Vec2 w = vertices[(j + 1) % count];
        const engine::Vec2 p(position.x + (size.width * 0.5f + v.x * kPointsPerMetre),
                             position.y + (size.height * 0.5f + v.y * kPointsPerMetre));
        layout.polygon.push_back(engine::Vec2(p.x * sx, p.y * sy) * contentScale);
        layout.edges.push_back({{sx * (cx + v.x), sy * (cy + v.y)}, {sx * (cx + w.x), sy * (cy + w.y)}});
    }
    return layout;
}

void dressModule(const ModuleLayout& layout, const DressingContext& context, RandomSource& random,
                 RoadsideBuilder& builder)
{
    int placed = 0;
    for (const ModuleEdge& edge : layout.edges) {
        if (!((edge.end.x - edge.start.x) * kPointsPerMetre > kMinDressedRun))
            continue;
        const engine::Vec2 mid = ((edge.start + edge.end) * kPointsPerMetre) * 0.5f;
        if (random.next() % 16 == 1)
            addTree(mid, random.next() % 8 + 8, random, builder);
        const int k = random.next() % 3;
        const engine::Vec2 place(mid.x, mid.y + 16.0f * k + 16.0f);
        if (!context.buries(place))
            drawReward(place, context.level, random, builder);
        if (context.placesObstacles() && placed <= context.obstacleLimit &&
            drawObstacle({mid.x, mid.y + 32.0f}, context, random, builder))
            ++placed;
    }
}

} // namespace world
