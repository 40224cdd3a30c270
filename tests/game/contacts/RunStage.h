#pragma once

#include "../driving/DrivingStage.h"

#include "pictures/Truck.h"
#include "simulation/ContactListener.h"
#include "simulation/TruckBody.h"
#include "state/GameState.h"
#include "support/RecordingHostBridge.h"

#include "engine/audio/RecordingBackend.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

// A driving scene with its saved progress in a fresh directory, sounds and host calls
// recorded, and a whole-second clock the test sets.
class RunStage : public DrivingStage {
protected:
    void SetUp() override
    {
        DrivingStage::SetUp();
        audio_ = &engine::RecordingBackend::install();
        dataDir_ = std::filesystem::temp_directory_path() / ("cragtrek-run-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        GameState::setDataDirectory(dataDir_.string());
        GameState::sharedGameState()->setStartValues();
        GameManager* game = GameManager::sharedGameManager();
        game->paused = false;
        game->touchSteering = false;
        clock_ = 1000;
    }

    void TearDown() override
    {
        DrivingStage::TearDown();
        std::filesystem::remove_all(dataDir_);
    }

    // Level 1 (no obstacles of its own) with the clock under the test's control.
    mainSceneLayer* start(int level = 1)
    {
        layer_ = show(level);
        layer_->setTickSource(&RunStage::tick);
        return layer_;
    }

    static std::int32_t tick() { return clock_; }

    simulation::Simulation& run() const { return layer_->simulation(); }

    // Puts the truck (bodies and sprites) just past the destination line.
    void moveTruckPastTheEnd()
    {
        Truck* truck = layer_->truck;
        const float x = (layer_->levelWidth() - truck->contentSize().width + 10.0f) / 32.0f;
        const b2Vec2 shift(x - truck->body->GetPosition().x, 0.0f);
        for (b2Body* part : {truck->body, truck->leftWheelBody, truck->rightWheelBody})
            part->SetTransform(part->GetPosition() + shift, part->GetAngle());
        truck->setPosition(x * 32.0f, truck->position().y);
    }

    // The run's figures brought where a test wants them the way a run gets there: pickups
    // taken, knocks to the chassis, steps of the clock.
    void takePickups(int count)
    {
        for (int i = 0; i < count; ++i) {
            Box2DSprite* pickup = layer_->addReward({100.0f + 10.0f * static_cast<float>(i), 900.0f}, 1);
            record(chassis(), fixtureOf(pickup->body), 0.0f);
        }
        run().handleCollision();
    }
    void knockChassis(int damagePoints)
    {
        record(hill(), chassis(), static_cast<float>(damagePoints) * layer_->truck->fullMass() / 12.0f);
        run().handleCollision();
    }
    // The truck is held where it stands meanwhile and what it touches is forgotten, so
    // that only the clock changes.
    void runClockDownTo(std::int32_t seconds)
    {
        while (run().timeLeft() > seconds)
            quietStep();
    }
    // One step short of the end of the time: the next step empties the clock.
    void runClockToItsLastStep()
    {
        runClockDownTo(1);
        while ((run().steps() + 1) % simulation::Simulation::kStepsPerSecond != 0)
            quietStep();
    }
    void quietStep()
    {
        run().step({});
        run().truck()->stop();
        run().contacts().clear();
    }
    // Puts the truck in the air just short of the destination line, flying over it with the
    // next step (high above the hills, nothing is in its way).
    void flyTruckOverTheEndNextStep()
    {
        Truck* truck = layer_->truck;
        const float x = (layer_->levelWidth() - truck->contentSize().width) / 32.0f - 0.05f;
        const b2Vec2 shift(x - truck->body->GetPosition().x, 20.0f);
        for (b2Body* part : {truck->body, truck->leftWheelBody, truck->rightWheelBody}) {
            part->SetTransform(part->GetPosition() + shift, part->GetAngle());
            part->SetLinearVelocity(b2Vec2(10.0f, 0.0f));
        }
        truck->setPosition(x * 32.0f, truck->position().y + shift.y * 32.0f);
    }

    b2Fixture* fixtureOf(b2Body* body) const { return body->GetFixtureList(); }
    b2Fixture* hill() const { return layer_->hillBody->GetFixtureList(); }
    b2Fixture* chassis() const { return layer_->truck->body->GetFixtureList(); }
    b2Fixture* leftWheel() const { return layer_->truck->leftWheelBody->GetFixtureList(); }
    b2Fixture* rightWheel() const { return layer_->truck->rightWheelBody->GetFixtureList(); }
    void record(b2Fixture* a, b2Fixture* b, float impulse) { layer_->contactListener->add(a, b, impulse); }
    int played(const char* effect) const { return audio_->count(engine::RecordingBackend::Op::PlayEffect, effect); }

    inline static std::int32_t clock_ = 1000;
    engine::RecordingBackend* audio_ = nullptr;
    RecordingHostBridge host_;
    std::filesystem::path dataDir_;
    mainSceneLayer* layer_ = nullptr;
};
