#pragma once

#include "pictures/Truck.h"
#include "state/GameState.h"

#include "engine/audio/RecordingBackend.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

// A truck in a plain physics world with a flat floor at y = 0, shown in a running headless
// scene so that its actions and effects run; the physics is stepped by hand.
class TruckStage : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override
    {
        engine::Director& d = engine::Director::shared();
        d.reset();
        d.setPlatform(&platform_);
        engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
        audio_ = &engine::RecordingBackend::install();
        // One folder per process, since ctest runs these tests side by side.
        dataDir_ = std::filesystem::temp_directory_path() / ("cragtrek-truck-tests-" + std::to_string(::getpid()));
        GameState::setDataDirectory(dataDir_.string());
        world_ = std::make_unique<b2World>(b2Vec2(0.0f, -15.0f));
        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
    }

    void TearDown() override
    {
        if (truck_)
            truck_->release();
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        world_.reset();
        engine::TextureCache::shared().removeAll();
        engine::FileUtils::shared().clearAssetRoot();
        std::filesystem::remove_all(dataDir_);
    }

    void addFloor()
    {
        b2BodyDef def;
        b2Body* floor = world_->CreateBody(&def);
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(-100.0f, 0.0f), b2Vec2(400.0f, 0.0f));
        b2FixtureDef fixture;
        fixture.shape = &edge;
        fixture.friction = 1.0f;
        floor->CreateFixture(&fixture);
    }

    // Built as the driving scene builds it: one creation reference kept, sprites shown.
    Truck* buildTruck(engine::Vec2 position = {160.0f, 60.0f})
    {
        truck_ = new Truck();
        if (!truck_->initWithWorld(world_.get(), position))
            return nullptr;
        scene_->addChild(truck_, -10, 1);
        scene_->addChild(truck_->leftWheel, -10, 2);
        scene_->addChild(truck_->rightWheel, -10, 3);
        return truck_;
    }

    // One physics step with the sprites placed from their bodies, then a director frame.
    void frame()
    {
        world_->Step(kStep, 3, 2);
        if (truck_) {
            for (Box2DSprite* node : {static_cast<Box2DSprite*>(truck_), truck_->leftWheel, truck_->rightWheel})
                node->setPosition(node->body->GetPosition().x * 32.0f, node->body->GetPosition().y * 32.0f);
        }
        engine::Director::shared().mainLoop(kStep);
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    engine::HeadlessPlatform platform_{480, 320};
    engine::RecordingBackend* audio_ = nullptr;
    std::filesystem::path dataDir_;
    std::unique_ptr<b2World> world_;
    engine::Scene* scene_ = nullptr;
    Truck* truck_ = nullptr;
};
