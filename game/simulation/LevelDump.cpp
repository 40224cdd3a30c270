/*
 * Prints a level as one JSON object, list by list, straight to the stream. Ground, pickups and
 * obstacles are read from the run as they stand at the call, while the module outlines are planned
 * again from the level number. One flag, set again before each list, places its commas; each
 * module's points have their own.
 */
#include "simulation/LevelDump.h"

#include "levels/particleLevel.h"
#include "simulation/ObjectTypes.h"
#include "simulation/Simulation.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

namespace simulation {

namespace {

const char* obstacleKind(int tag)
{
    // Tags 9 and 13 also pass isObstacle and fall to the default name.
    switch (tag) {
    case kStone:
        return "stone";
    case kDrum:
        return "drum";
    case kLog:
        return "log";
    default:
        return "obstacle";
    }
}

// Separates the items of a JSON list.
const char* comma(bool& first)
{
    // JSON allows no trailing comma, so the separator goes before each item but the first.
    const char* s = first ? "" : ", ";
    first = false;
    return s;
}

} // namespace

bool writeLevelDump(const Simulation& run, std::uint32_t seed, std::FILE* out)
{
    const int level = run.setup().level;
    std::fprintf(out, "{\"level\": %d, \"seed\": %u,\n \"ground\": [", level, seed);
    bool first = true;
    for (int i = 0; i < run.terrain().hillKeyPointCount; ++i) {
        // The outline is kept in level points; Box2D positions further down are in metres already.
        const engine::Vec2 p = run.terrain().hillKeyPoints[i] / kPointsPerMetre;
        std::fprintf(out, "%s[%.4f, %.4f]", comma(first), p.x, p.y);
    }
    std::fprintf(out, "],\n \"modules\": [");
    first = true;
    for (const world::ModuleLayout& module : particleLevel(level).plannedModules(Simulation::kHillScale)) {
        std::fprintf(out, "%s[", comma(first));
        bool firstPoint = true;
        // An edge gives only its start, because in a closed outline its end is the next edge's
        // start.
        for (const world::ModuleEdge& edge : module.edges)
            std::fprintf(out, "%s[%.4f, %.4f]", comma(firstPoint), edge.start.x, edge.start.y);
        std::fprintf(out, "]");
    }
    std::fprintf(out, "],\n \"pickups\": [");
    first = true;
    for (const LooseObject& object : run.objects()) {
        if (!object.body || !isPickup(object.type))
            continue;
        const b2Vec2 p = object.body->GetPosition();
        // For a circle shape m_radius is the circle's own radius, in metres.
        std::fprintf(out, "%s{\"x\": %.4f, \"y\": %.4f, \"radius\": %.4f}", comma(first), p.x, p.y,
                     object.body->GetFixtureList()->GetShape()->m_radius);
    }
    std::fprintf(out, "],\n \"obstacles\": [");
    first = true;
    for (const LooseObject& object : run.objects()) {
        if (!object.body || !isObstacle(object.type))
            continue;
        const b2Vec2 p = object.body->GetPosition();
        std::fprintf(out, "%s{\"kind\": \"%s\", \"x\": %.4f, \"y\": %.4f}", comma(first), obstacleKind(object.type),
                     p.x, p.y);
    }
    std::fprintf(out, "]}\n");
    // The stream's error flag stays set after a failed write, so one check covers the prints
    // above.
    return std::ferror(out) == 0;
}

} // namespace simulation
