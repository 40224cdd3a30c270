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

mainSceneLayer* createLevelLayer(int level)
{
    return particleLevel::create(level);
}
