#include "levels/particleLevel.h"

#include "levels/LevelData.h"

namespace {
constexpr int kFirstLevelWithModules = 16;
}

particleLevel::particleLevel(int level) : level_(level < 1 || level > levels::kLevelCount ? 1 : level) {}

particleLevel* particleLevel::create(int level)
{
    auto* layer = new particleLevel(level);
    layer->autorelease();
    return layer;
}

void particleLevel::createLevel()
{
    levels::forEachHalvedPiece(levels::levelRecord(level_), [this](const engine::Vec2* v, int n, engine::Size size) {
        generateHillsFromVerts(v, n, size);
    });
}

void particleLevel::createModules()
{
    if (level_ < kFirstLevelWithModules) {
        mainSceneLayer::createModules();
        return;
    }
    levels::forEachHalvedModule(levels::levelRecord(level_), [this](const engine::Vec2* v, int n, engine::Size size,
                                                                   engine::Vec2 position, int texture) {
        addDynamicModule(v, n, size, position, texture);
    });
}

std::vector<world::ModuleLayout> particleLevel::plannedModules() const
{
    std::vector<world::ModuleLayout> layouts;
    if (level_ < kFirstLevelWithModules)
        return layouts;
    levels::forEachHalvedModule(levels::levelRecord(level_), [&](const engine::Vec2* v, int n, engine::Size size,
                                                                engine::Vec2 position, int) {
        layouts.push_back(world::layoutModule(v, n, size, position, hillScale, 1.0f));
    });
    return layouts;
}

mainSceneLayer* createLevelLayer(int level)
{
    return particleLevel::create(level);
}
