/*
 * Passes the ground pieces and modules of one level's record to a LevelBuilder, or turns the
 * modules into layouts before they are built.
 */
#include "levels/particleLevel.h"

#include "engine/base/Log.h"
#include "levels/LevelData.h"

particleLevel::particleLevel(int level) : level_(level < 1 || level > levels::kLevelCount ? 1 : level) {}

void particleLevel::createLevel(LevelBuilder& builder) const
{
    // The vertices handed to the builder sit in one buffer that the next piece overwrites, so a
    // builder must copy what it wants to keep.
    levels::forEachHalvedPiece(
        levels::levelRecord(level_),
        [&builder](const engine::Vec2* v, int n, engine::Size size) { builder.generateHillsFromVerts(v, n, size); });
}

void particleLevel::createModules(LevelBuilder& builder) const
{
    if (!levels::levelRecord(level_).hasModules()) {
        engine::logDebug("mainscenelayer createmodules");
        return;
    }
    levels::forEachHalvedModule(levels::levelRecord(level_),
                                [&builder](const engine::Vec2* v, int n, engine::Size size, engine::Vec2 position,
                                           int texture) { builder.addDynamicModule(v, n, size, position, texture); });
}

std::vector<world::ModuleLayout> particleLevel::plannedModules(engine::Vec2 hillScale) const
{
    std::vector<world::ModuleLayout> layouts;
    // Walks the same table in the same order as createModules, so layout i belongs to the i-th
    // module added there.
    levels::forEachHalvedModule(levels::levelRecord(level_),
                                [&](const engine::Vec2* v, int n, engine::Size size, engine::Vec2 position, int) {
                                    layouts.push_back(world::layoutModule(v, n, size, position, hillScale, 1.0f));
                                });
    return layouts;
}
