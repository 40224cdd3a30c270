#include "../driving/DrivingStage.h"

#include "driving/Autoplay.h"
#include "engine/platform/RandomSeed.h"
#include "pictures/Box2DSprite.h"
#include "pictures/Truck.h"
#include "simulation/ObjectTypes.h"
#include "state/GameManager.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>

namespace {

class AutoplayDriving : public DrivingStage {
protected:
    void TearDown() override
    {
        engine::setFixedRandomSeed(std::nullopt);
        DrivingStage::TearDown();
    }

    // Dressed from seed 1, as the headless driver's runs with --seed 1 are.
    mainSceneLayer* drive(int level)
    {
        engine::setFixedRandomSeed(1);
        GameManager::sharedGameManager()->touchSteering = false;
        mainSceneLayer* layer = show(level);
        EXPECT_NE(Autoplay::attach(layer), nullptr);
        return layer;
    }

    // Puts the whole truck at (x, y) metres tipped by angle, still but for its wheels' spin.
    static void place(Truck& truck, float x, float y, float angle)
    {
        const b2Rot r(angle);
        const auto put = [&](b2Body* body, b2Vec2 offset) {
            body->SetTransform(b2Vec2(x, y) + b2Mul(r, offset), angle);
            body->SetLinearVelocity(b2Vec2_zero);
        };
        truck.body->SetAngularVelocity(0.0f);
        put(truck.body, b2Vec2_zero);
        put(truck.leftWheelBody, b2Vec2(Truck::getLeftWheelX(), Truck::getLeftWheelY()));
        put(truck.rightWheelBody, b2Vec2(Truck::getRightWheelX(), Truck::getRightWheelY()));
    }

    // The obstacle nearest the level's start, moved to ahead metres in front of the truck.
    static void obstacleInFront(mainSceneLayer& layer, float ahead)
    {
        b2Body* nearest = nullptr;
        for (const engine::Node* child : layer.children()) {
            if (!simulation::isObstacle(child->tag()))
                continue;
            b2Body* body = static_cast<const Box2DSprite*>(child)->body;
            if (!nearest || body->GetPosition().x < nearest->GetPosition().x)
                nearest = body;
        }
        ASSERT_NE(nearest, nullptr);
        const float x = layer.truck->body->GetPosition().x + ahead;
        nearest->SetTransform(b2Vec2(x, layer.terrain().heightAt(x * 32.0f) / 32.0f + 0.5f), 0.0f);
        nearest->SetLinearVelocity(b2Vec2_zero);
    }
};

float tilt(const mainSceneLayer& layer) { return layer.truck->body->GetAngle(); }

TEST_F(AutoplayDriving, InTheAirPitchesBackTowardsTheGround)
{
    // Level 1 starts on a flat stretch: a truck tipped either way high above it is turned
    // back towards level.
    for (const float angle : {0.5f, -0.5f, 1.2f}) {
        SCOPED_TRACE(angle);
        mainSceneLayer* layer = drive(1);
        frames(60);
        const float x = layer->truck->body->GetPosition().x;
        place(*layer->truck, x, layer->terrain().heightAt(x * 32.0f) / 32.0f + 6.0f, angle);
        frames(30);
        EXPECT_LT(std::fabs(tilt(*layer)), std::fabs(angle) - 0.15f);
        EXPECT_GT(tilt(*layer) * angle, -0.1f) << "overshot";
        TearDown();
        SetUp();
    }
}

TEST_F(AutoplayDriving, LevelInTheAirIsLeftAlone)
{
    mainSceneLayer* layer = drive(1);
    frames(60);
    const float x = layer->truck->body->GetPosition().x;
    place(*layer->truck, x, layer->terrain().heightAt(x * 32.0f) / 32.0f + 6.0f, 0.0f);
    frames(20);
    EXPECT_LT(std::fabs(tilt(*layer)), 0.15f);
}

struct PedalCase {
    int level;
    float from; // metres; the truck is put down here
    bool pitAhead;
};

TEST_F(AutoplayDriving, AnObstacleAheadSlowsTheTruckUnlessAPitNeedsTheSpeed)
{
    // Level 60's first pit starts at 87 m; level 20 has none.
    for (const PedalCase c : {PedalCase{60, 62.0f, true}, PedalCase{20, 62.0f, false}}) {
        SCOPED_TRACE(c.level);
        mainSceneLayer* layer = drive(c.level);
        place(*layer->truck, c.from, layer->terrain().heightAt(c.from * 32.0f) / 32.0f + 1.0f, 0.0f);
        frames(30);
        obstacleInFront(*layer, 7.0f);
        frames(45);
        // The motor turns at most -25.1 rad/s.
        if (c.pitAhead)
            EXPECT_LT(layer->motorSpeed(), -20.0f);
        else
            EXPECT_GT(layer->motorSpeed(), -20.0f);
        TearDown();
        SetUp();
    }
}

TEST_F(AutoplayDriving, DeclinesATruckWhosePicturesDidNotLoad)
{
    // Without its images the truck is never built: there is nothing for the driver to hold.
    engine::FileUtils::shared().setAssetRoot(::testing::TempDir() + "no-assets-here");
    mainSceneLayer* layer = show(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Autoplay::attach(layer), nullptr);
    frames(3);
}

} // namespace
