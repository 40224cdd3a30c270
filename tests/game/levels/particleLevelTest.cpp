#include "levels/LevelData.h"
#include "levels/particleLevel.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "world/RandomSource.h"
#include "world/StaticBodies.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {

// The layer's own hills, laid by its createLevel as the scene set-up calls it.
void layLevel(particleLevel& layer)
{
    layer.terrain.hillKeyPointCount = 1;
    layer.terrain.levelWidth = 0.0f;
    layer.createLevel();
    layer.stretchHillVertice(2.0f, 1.5f);
    layer.insertSideHillVertice();
}

TEST(particleLevel, CreateLevelLaysEveryPieceOfItsRecord)
{
    particleLevel* layer = particleLevel::create(53);
    layer->retain();
    engine::AutoreleasePool::shared().drain();
    layLevel(*layer);
    // At the default logical width of 480.
    EXPECT_EQ(layer->terrain.hillKeyPointCount, 188);
    EXPECT_EQ(layer->terrain.levelWidth, 10020.0f);
    EXPECT_EQ(layer->terrain.hillKeyPoints[1], engine::Vec2(3.5f, 1638.375f));

    const engine::Vec2 last = layer->terrain.hillKeyPoints[187];
    layLevel(*layer);
    EXPECT_EQ(layer->terrain.hillKeyPointCount, 188) << "a second build must find the records unchanged";
    EXPECT_EQ(layer->terrain.hillKeyPoints[187], last);
    layer->release();
}

TEST(particleLevel, LevelsWithoutModulesRunTheBaseVersion)
{
    for (int level : {1, 15}) {
        particleLevel* layer = particleLevel::create(level);
        layer->retain();
        engine::AutoreleasePool::shared().drain();
        engine::LogCapture log;
        layer->createModules();
        EXPECT_EQ(log.lines(), std::vector<std::string>{"mainscenelayer createmodules"}) << "level " << level;
        layer->release();
    }
}

// Draws nothing that would place a tree, pickup or obstacle.
class NoDressing : public world::RandomSource {
public:
    int next() override { return 0; }
};

int edgeCount(b2Body* body)
{
    int n = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        n += f->GetType() == b2Shape::e_edge;
    return n;
}

TEST(particleLevel, CreateModulesAddsEveryModuleOfItsRecord)
{
    for (int level : {16, 22, 53}) {
        particleLevel* layer = particleLevel::create(level);
        layer->retain();
        engine::AutoreleasePool::shared().drain();
        NoDressing random;
        layer->setRandomSource(&random);
        layer->hillScale = engine::Vec2(2.0f, 1.5f);
        layer->world = new b2World(b2Vec2(0.0f, -15.0f));
        layer->moduleBody = world::createStaticBody(*layer->world);
        const size_t childrenBefore = layer->children().size();

        layer->createModules();

        const levels::LevelRecord& record = levels::levelRecord(level);
        int vertices = 0;
        for (int i = 0; i < record.moduleCount; ++i)
            vertices += record.modules[i].count;
        // One closed chain of edges and one polygon per module.
        EXPECT_EQ(edgeCount(layer->moduleBody), vertices) << "level " << level;
        EXPECT_EQ(layer->children().size() - childrenBefore, static_cast<size_t>(record.moduleCount)) << "level " << level;
        layer->release();
        engine::AutoreleasePool::shared().drain();
    }
}

TEST(particleLevel, ALevelNumberOutsideTheGamePlaysTheFirstLevel)
{
    mainSceneLayer* layer = createLevelLayer(99);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(static_cast<particleLevel*>(layer)->level(), 1);
    EXPECT_EQ(particleLevel::create(60)->level(), 60);
    engine::AutoreleasePool::shared().drain();
}

} // namespace
