#pragma once

#include "driving/mainSceneLayer.h"

// Every level of the game: one level layer class that lays the hills and modules of its
// level's record.
class particleLevel : public mainSceneLayer {
public:
    // A new, autoreleased layer for level 1..60 (any other number plays level 1); the scene
    // assembly initialises it.
    static particleLevel* create(int level);

    int level() const { return level_; }

    // One generateHillsFromVerts per ground piece, in order, with halved copies of the data.
    void createLevel() override;
    // Levels 16 to 60: one addDynamicModule per module, in table order, halved. Levels 1 to
    // 15 have none and keep the base version.
    void createModules() override;
    std::vector<world::ModuleLayout> plannedModules() const override;

private:
    explicit particleLevel(int level);

    int level_;
};

// The level layer of the given level, for the driving scene.
mainSceneLayer* createLevelLayer(int level);
