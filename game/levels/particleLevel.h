#pragma once

#include "engine/base/Geometry.h"
#include "world/ModuleLayout.h"

#include <vector>

// Receives a level's ground pieces and modules; the driving simulation builds its world
// from them. Vertices in metres, sizes and positions in points, all already halved.
class LevelBuilder {
public:
    virtual ~LevelBuilder() = default;
    virtual void generateHillsFromVerts(const engine::Vec2* vertices, int count, engine::Size size) = 0;
    virtual void addDynamicModule(const engine::Vec2* vertices, int count, engine::Size size, engine::Vec2 position,
                                  int textureNumber) = 0;
};

// Every level of the game: lays the hills and modules of its level's record.
class particleLevel {
public:
    // Level 1..levels::kLevelCount; any other number plays level 1.
    explicit particleLevel(int level);

    int level() const { return level_; }

    // One generateHillsFromVerts per ground piece, in order, with halved copies of the data.
    void createLevel(LevelBuilder& builder) const;
    // One addDynamicModule per module of the level's record, in table order, halved; a level
    // without modules logs that it has none.
    void createModules(LevelBuilder& builder) const;
    // The modules createModules will add, laid out ahead with the hills' scale so that the
    // hill dressing can keep clear of them; none for a level without modules.
    std::vector<world::ModuleLayout> plannedModules(engine::Vec2 hillScale) const;

private:
    int level_;
};
