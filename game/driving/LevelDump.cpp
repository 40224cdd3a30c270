/*
 * Writes a built level to a stream as one JSON object, in metres: ground outline, modules,
 * pickups, obstacles. The first two come from the layer's terrain and planned modules, the others
 * from its child sprites, sorted by tag and placed by their physics bodies. A flag reset for each
 * list puts the separators between items.
 */
#include "driving/LevelDump.h"

#include "driving/Box2DSprite.h"
#include "driving/ObjectTypes.h"
#include "driving/mainSceneLayer.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

namespace {

const char* obstacleKind(int tag)
{
    switch (tag) {
    case driving::kStone:
        return "stone";
    case driving::kDrum:
        return "drum";
    case driving::kLog:
        return "log";
    default:
        return "obstacle";
    }
}

// Separates the items of a JSON list.
const char* comma(bool& first)
{
    const char* s = first ? "" : ", ";
    first = false;
    return s;
}

} // namespace

bool writeLevelDump(const mainSceneLayer& layer, int level, std::uint32_t seed, std::FILE* out)
{
    std::fprintf(out, "{\"level\": %d, \"seed\": %u,\n \"ground\": [", level, seed);
    bool first = true;
    for (int i = 0; i < layer.terrain.hillKeyPointCount; ++i) {
        // Key points are kept in screen points and need converting; body positions below are
        // already in metres.
        const engine::Vec2 p = layer.terrain.hillKeyPoints[i] / kPointsPerMetre;
        std::fprintf(out, "%s[%.4f, %.4f]", comma(first), p.x, p.y);
    }
    std::fprintf(out, "],\n \"modules\": [");
    first = true;
    for (const world::ModuleLayout& module : layer.plannedModules()) {
        std::fprintf(out, "%s[", comma(first));
        bool firstPoint = true;
        // Only the start of each edge is written, so three edges give three points and the last
        // edge's end does not appear.
        for (const world::ModuleEdge& edge : module.edges)
            std::fprintf(out, "%s[%.4f, %.4f]", comma(firstPoint), edge.start.x, edge.start.y);
        std::fprintf(out, "]");
    }
    std::fprintf(out, "],\n \"pickups\": [");
    first = true;
    for (const engine::Node* child : layer.children()) {
        const auto* sprite = dynamic_cast<const Box2DSprite*>(child);
        // The layer has other children too; only a sprite bound to a body has a position to
        // report.
        if (!sprite || !sprite->body || !driving::isPickup(child->tag()))
            continue;
        const b2Vec2 p = sprite->body->GetPosition();
        std::fprintf(out, "%s{\"x\": %.4f, \"y\": %.4f, \"radius\": %.4f}", comma(first), p.x, p.y,
                     sprite->body->GetFixtureList()->GetShape()->m_radius);
    }
    std::fprintf(out, "],\n \"obstacles\": [");
    first = true;
    for (const engine::Node* child : layer.children()) {
        const auto* sprite = dynamic_cast<const Box2DSprite*>(child);
        if (!sprite || !sprite->body || !driving::isObstacle(child->tag()))
            continue;
        const b2Vec2 p = sprite->body->GetPosition();
        std::fprintf(out, "%s{\"kind\": \"%s\", \"x\": %.4f, \"y\": %.4f}", comma(first), obstacleKind(child->tag()),
                     p.x, p.y);
    }
    std::fprintf(out, "]}\n");
    // The error flag stays set once a write fails, so one check covers all the prints above. The
    // stream is neither flushed nor closed here; that stays with the caller.
    return std::ferror(out) == 0;
}
