/*
 * Runs level objects against a builder that lays real hills but only counts modules, then compares
 * the outcome with the level records. A level hands its pieces to the builder through createLevel
 * and its modules through createModules, two separate calls. The builder's layHills adds the steps
 * around createLevel that finish the terrain.
 */
#include "levels/particleLevel.h"
#include "levels/LevelData.h"

#include "engine/base/Log.h"
#include "world/HillTerrain.h"

#include <gtest/gtest.h>

namespace {

// Lays the hills as the driving simulation does and counts the modules it is handed.
class HillsAndModules : public LevelBuilder {
public:
    // The interface passes no screen width, so it's fixed here at 480, the width the expected
    // count of 188 belongs to.
    void generateHillsFromVerts(const engine::Vec2* vertices, int count, engine::Size size) override
    {
        terrain.generateHillsFromVerts(vertices, count, size, 480.0f);
    }
    void addDynamicModule(const engine::Vec2* vertices, int count, engine::Size size, engine::Vec2 position,
                          int textureNumber) override
    {
        (void)vertices;
        (void)size;
        (void)position;
        (void)textureNumber;
        ++modules;
        moduleVertices += count;
    }

    // Can be called again on the same object because it resets the terrain's count and width
    // first. The module counters aren't reset and keep adding up.
    void layHills(const particleLevel& level)
    {
        terrain.hillKeyPointCount = 1;
        terrain.levelWidth = 0.0f;
        level.createLevel(*this);
        terrain.stretchHillVertice(2.0f, 1.5f);
        terrain.insertSideHillVertice();
    }

    world::HillTerrain terrain;
    int modules = 0;
    int moduleVertices = 0;
};

TEST(particleLevel, CreateLevelLaysEveryPieceOfItsRecord)
{
    const particleLevel level(53);
    HillsAndModules build;
    build.layHills(level);
    // At the logical width of 480.
    EXPECT_EQ(build.terrain.hillKeyPointCount, 188);
    EXPECT_EQ(build.terrain.levelWidth, 10020.0f);
    EXPECT_EQ(build.terrain.hillKeyPoints[1], engine::Vec2(3.5f, 1638.375f));

    // Slot 187 is the last of 188. It is copied, since the second build writes into the same
    // terrain.
    const engine::Vec2 last = build.terrain.hillKeyPoints[187];
    build.layHills(level);
    EXPECT_EQ(build.terrain.hillKeyPointCount, 188) << "a second build must find the records unchanged";
    EXPECT_EQ(build.terrain.hillKeyPoints[187], last);
}

TEST(particleLevel, LevelsWithoutModulesRunTheBaseVersion)
{
    // The first and last of the levels without modules.
    for (int number : {1, 15}) {
        // Has to exist before createModules runs to catch its output; the comparison below allows
        // exactly one line.
        engine::LogCapture log;
        HillsAndModules build;
        particleLevel(number).createModules(build);
        EXPECT_EQ(build.modules, 0);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"mainscenelayer createmodules"}) << "level " << number;
    }
}

TEST(particleLevel, CreateModulesAddsEveryModuleOfItsRecord)
{
    // Level 16 is the first with modules. For level 53 the sums are 3 modules and 15 + 12 + 7 = 34
    // vertices.
    for (int number : {16, 22, 53}) {
        HillsAndModules build;
        particleLevel(number).createModules(build);
        const levels::LevelRecord& record = levels::levelRecord(number);
        int vertices = 0;
        for (int i = 0; i < record.moduleCount; ++i)
            vertices += record.modules[i].count;
        EXPECT_EQ(build.modules, record.moduleCount) << "level " << number;
        EXPECT_EQ(build.moduleVertices, vertices) << "level " << number;
    }
}

TEST(particleLevel, ALevelNumberOutsideTheGamePlaysTheFirstLevel)
{
    EXPECT_EQ(particleLevel(99).level(), 1);
    EXPECT_EQ(particleLevel(0).level(), 1);
    // A valid number is kept, which shows that the fallback to 1 isn't applied to everything.
    EXPECT_EQ(particleLevel(60).level(), 60);
}

} // namespace
