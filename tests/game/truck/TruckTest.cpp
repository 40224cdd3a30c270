/*
 * Checks a truck in the stage's small physics world: its masses, joints and filters once built,
 * its break-up, and its driving, braking and spraying over time. The three suite names stand for
 * one fixture, so each test starts with an empty world and builds what it needs. Time passes only
 * through frame() and frames(), at 60 frames a second, and the timed tests count those frames.
 */
#include "TruckStage.h"

#include "pictures/littleExplosion.h"
#include "simulation/ObjectTypes.h"
#include "simulation/Simulation.h"
#include "simulation/TruckBody.h"

#include <cmath>
#include <numbers>

namespace {

using TruckBuild = TruckStage;
using TruckWreck = TruckStage;
using TruckDrive = TruckStage;

int jointCount(b2World& world)
{
    int n = 0;
    for (const b2Joint* j = world.GetJointList(); j; j = j->GetNext())
        ++n;
    return n;
}

TEST_F(TruckBuild, ChassisAndWheelsFollowTheirShapesAndImages)
{
    Truck* truck = buildTruck({160.0f, 64.0f});
    ASSERT_NE(truck, nullptr);

    // Cab 1.0874 m2 at 0.1 and bed 2.1249 m2 at 2.0 (the polygon skin adds nothing to mass).
    EXPECT_NEAR(truck->body->GetMass(), 4.359f, 0.002f);
    const float radius = truck->leftWheel->contentSize().width * 0.5f / 32.0f;
    EXPECT_FLOAT_EQ(truck->leftWheelBody->GetFixtureList()->GetShape()->m_radius, radius);
    EXPECT_NEAR(truck->leftWheelBody->GetMass(), 5.0f * std::numbers::pi_v<float> * radius * radius, 1e-4f);
    EXPECT_FLOAT_EQ(truck->fullMass(),
                    truck->body->GetMass() + truck->leftWheelBody->GetMass() + truck->rightWheelBody->GetMass());

    // 160 and 64 points are 5 and 2 metres. The wheels sit 36 points to each side and 20 below,
    // which is 1.125 and 0.625 metres.
    EXPECT_EQ(truck->body->GetPosition(), b2Vec2(5.0f, 2.0f));
    EXPECT_EQ(truck->leftWheelBody->GetPosition(), b2Vec2(5.0f - 1.125f, 2.0f - 0.625f));
    EXPECT_EQ(truck->rightWheelBody->GetPosition(), b2Vec2(5.0f + 1.125f, 2.0f - 0.625f));
    EXPECT_EQ(simulation::Simulation::objectTypeOf(truck->body), simulation::kChassis);
    EXPECT_EQ(simulation::Simulation::objectTypeOf(truck->leftWheelBody), simulation::kLeftWheel);
    EXPECT_EQ(simulation::Simulation::objectTypeOf(truck->rightWheelBody), simulation::kRightWheel);
    EXPECT_EQ(truck->leftWheel->body, truck->leftWheelBody);
    EXPECT_EQ(truck->rightWheel->body, truck->rightWheelBody);

    for (const b2Body* part : {truck->body, truck->leftWheelBody, truck->rightWheelBody}) {
        EXPECT_EQ(part->GetType(), b2_dynamicBody);
        for (const b2Fixture* f = part->GetFixtureList(); f; f = f->GetNext()) {
            EXPECT_EQ(f->GetFilterData().categoryBits, 2);
            EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
            // Box2D never lets fixtures of the same negative group collide, whatever category and
            // mask say, so the parts of the truck can not push each other.
            EXPECT_EQ(f->GetFilterData().groupIndex, -1);
            EXPECT_FLOAT_EQ(f->GetFriction(), 1.0f);
            EXPECT_EQ(f->GetRestitution(), 0.0f);
            EXPECT_FALSE(f->IsSensor());
        }
    }
    // The light cab over the heavy bed, both with a 1 cm skin; the wheels are solid.
    float chassisDensities = 0.0f;
    // Adding the densities up makes the check independent of the order in Box2D's list: 0.1 for
    // the cab and 2.0 for the bed.
    for (const b2Fixture* f = truck->body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetShape()->m_radius, 0.01f);
        chassisDensities += f->GetDensity();
    }
    EXPECT_FLOAT_EQ(chassisDensities, 2.1f);
    EXPECT_EQ(truck->rightWheelBody->GetFixtureList()->GetDensity(), 5.0f);
    EXPECT_EQ(truck->getLeftWheelX(), -1.125f);
    EXPECT_EQ(truck->getRightWheelY(), -0.625f);
}

TEST_F(TruckBuild, AWheelImage64PointsWideMakesAOneMetreWheel)
{
    // Any picture 64 points wide would do: half of it is 32 points, one metre. The mass is then 5
    // times pi, about 15.7.
    Box2DSprite* big = Box2DSprite::spriteWithFile("accelerate.png");
    ASSERT_EQ(big->contentSize().width, 64.0f);
    int parts[3] = {simulation::kChassis, simulation::kLeftWheel, simulation::kRightWheel};
    const simulation::TruckBody truck(*world_, {160.0f, 300.0f}, big->contentSize().width * 0.5f / 32.0f, parts);
    const b2Body* wheel = truck.leftWheelBody;
    EXPECT_FLOAT_EQ(wheel->GetFixtureList()->GetShape()->m_radius, 1.0f);
    EXPECT_NEAR(wheel->GetMass(), 5.0f * std::numbers::pi_v<float>, 1e-4f);
}

TEST_F(TruckBuild, JointsAreSpringsOfEightHertzAndPoweredMotors)
{
    Truck* truck = buildTruck();
    simulation::TruckBody& physics = *truck->physics;
    ASSERT_NE(physics.leftJoint, nullptr);
    ASSERT_NE(physics.rightJoint, nullptr);
    EXPECT_EQ(simulation::kPhysics.suspensionHz, 8.0f);
    EXPECT_EQ(simulation::kPhysics.suspensionDamping, 0.7f);
    for (b2WheelJoint* joint : {physics.leftJoint, physics.rightJoint}) {
        // The joint holds stiffness and damping rather than a frequency, and both depend on the
        // masses of the two joined bodies, so they are worked out for each joint.
        float stiffness = 0, damping = 0;
        b2LinearStiffness(stiffness, damping, 8.0f, 0.7f, joint->GetBodyA(), joint->GetBodyB());
        EXPECT_FLOAT_EQ(joint->GetStiffness(), stiffness);
        EXPECT_FLOAT_EQ(joint->GetDamping(), damping);
        EXPECT_GT(stiffness, 0.0f);
        EXPECT_TRUE(joint->IsMotorEnabled());
        EXPECT_EQ(joint->GetMaxMotorTorque(), 150.0f);
        EXPECT_EQ(joint->GetBodyA(), truck->body);
        EXPECT_FALSE(joint->GetCollideConnected());
    }
    truck->setMotorSpeed(-12.5f);
    EXPECT_EQ(truck->getMotorSpeed(), -12.5f);
    EXPECT_EQ(physics.rightJoint->GetMotorSpeed(), -12.5f);
}

TEST_F(TruckBuild, ModelOutsideTheRangeShowsTheFirstTruck)
{
    // Has to be set before the truck is built, which is when the pictures are chosen. Truck index
    // 20 falls back to model 0, while wheel index 15 is still accepted and gives wheel 16.
    GameState::sharedGameState()->truckIndex = 20;
    GameState::sharedGameState()->wheelIndex = 15;
    Truck* truck = buildTruck();
    EXPECT_EQ(truck->model, 0);
    EXPECT_EQ(truck->texture(), engine::TextureCache::shared().addImage("truck.png"));
    EXPECT_EQ(truck->leftWheel->texture(), engine::TextureCache::shared().addImage("wheel16.png"));
    GameState::sharedGameState()->truckIndex = 0;
    GameState::sharedGameState()->wheelIndex = 0;
}

TEST_F(TruckWreck, ABreakUpTakesTheWheelsOffBurstsAndDarkens)
{
    Truck* truck = buildTruck();
    // The physics and the picture are separate steps: breakUp removes the joints, and showWreck
    // adds the explosion, the sound and the darkening.
    truck->physics->breakUp();
    truck->showWreck();
    EXPECT_TRUE(truck->Destroyed());
    EXPECT_EQ(truck->physics->rightJoint, nullptr);
    EXPECT_EQ(jointCount(*world_), 0);
    ASSERT_NE(truck->explosion, nullptr);
    EXPECT_EQ(truck->explosion->parent(), truck);
    EXPECT_EQ(truck->explosion->position(), engine::Vec2(52.0f, 32.0f));
    EXPECT_EQ(truck->explosion->totalParticles(), 50);
    EXPECT_TRUE(truck->explosion->settings().additive);
    EXPECT_EQ(truck->explosion->settings().duration, 0.2f);
    EXPECT_FLOAT_EQ(truck->explosion->settings().emissionRate, 50.0f / 0.592f);
    EXPECT_EQ(truck->explosion->texture(), engine::TextureCache::shared().addImage("fire.png"));
    EXPECT_EQ(audio_->count(engine::RecordingBackend::Op::PlayEffect, "expose.mp3"), 1);

    // Darkens over a second; the motors are gone and asking them anything is safe.
    frames(61);
    // 61 frames rather than 60, so that the second has surely passed in spite of rounding in the
    // frame times.
    EXPECT_EQ(truck->color(), (engine::Color3B{64, 64, 64}));
    truck->setMotorSpeed(-20.0f);
    EXPECT_EQ(truck->getMotorSpeed(), 0.0f);
    truck->physics->breakUp();
    EXPECT_EQ(jointCount(*world_), 0) << "a second break-up finds nothing to take";
}

TEST_F(TruckDrive, NegativeMotorSpeedDrivesForwardToTheClampedTopSpeed)
{
    addFloor();
    Truck* truck = buildTruck({160.0f, 60.0f});
    // A second for the truck to drop to the floor and settle, so that the fall does not count in
    // the distance.
    frames(60);
    const float startX = truck->body->GetPosition().x;
    for (int i = 0; i < 300; ++i) {
        truck->setMotorSpeed(-25.132742f);
        frame();
    }
    const float radius = truck->leftWheelBody->GetFixtureList()->GetShape()->m_radius;
    EXPECT_GT(truck->body->GetPosition().x, startX + 30.0f);
    // A wheel that rolls without slipping moves the truck at its turning speed times its radius.
    // Turning the negative way, clockwise, means driving to the right.
    EXPECT_NEAR(truck->body->GetLinearVelocity().x, 25.132742f * radius, 1.0f);
    EXPECT_FALSE(truck->Destroyed());
}

TEST_F(TruckDrive, BrakeLightGoesOutHalfASecondAfterTheFirstCall)
{
    Truck* truck = buildTruck();
    truck->brakeWithLight();
    EXPECT_TRUE(truck->rearLight->isVisible());
    EXPECT_EQ(truck->rearLight->position(), engine::Vec2(0.0f, 22.0f));
    // 18 and 14 frames make 32, just past the 30 of the first call's half second. The second
    // call's own time would run to frame 48, so it does not prolong the light.
    frames(18);
    truck->brakeWithLight();
    frames(14);
    EXPECT_FALSE(truck->rearLight->isVisible());
}

TEST_F(TruckDrive, EveryBrakeCallEndsTheLightHalfASecondLaterHoweverManyThereAre)
{
    Truck* truck = buildTruck();
    // More calls within one light's time than the truck keeps timers for.
    for (int i = 0; i < 6; ++i) {
        truck->brakeWithLight();
        // The calls fall on frames 0, 5, 10, 15, 20 and 25, and the last wait stops at 29, one
        // frame before the first call's light ends at 30.
        frames(i < 5 ? 5 : 4);
    }
    EXPECT_TRUE(truck->rearLight->isVisible());
    frames(1);
    EXPECT_FALSE(truck->rearLight->isVisible());
    // Lit again, it goes out with the next earlier call's delay.
    truck->brakeWithLight();
    // Lit again at frame 30, it goes out at 35, when the call of frame 5 is due. The next round
    // ends at 40 in the same way, from the call of frame 10.
    frames(5);
    EXPECT_FALSE(truck->rearLight->isVisible());
    truck->brakeWithLight();
    frames(4);
    EXPECT_TRUE(truck->rearLight->isVisible());
    frames(1);
    EXPECT_FALSE(truck->rearLight->isVisible());
}

TEST_F(TruckDrive, StopTruckZeroesEveryPartsVelocityButNotTheSpin)
{
    Truck* truck = buildTruck();
    for (b2Body* b : {truck->body, truck->leftWheelBody, truck->rightWheelBody}) {
        b->SetLinearVelocity(b2Vec2(4.0f, -2.0f));
        b->SetAngularVelocity(1.5f);
    }
    truck->stopTruck();
    for (b2Body* b : {truck->body, truck->leftWheelBody, truck->rightWheelBody}) {
        EXPECT_EQ(b->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
        EXPECT_EQ(b->GetAngularVelocity(), 1.5f);
    }
}

TEST_F(TruckDrive, SnowSprayIsMadeOnceAndRestarted)
{
    Truck* truck = buildTruck();
    truck->showDirty();
    ASSERT_NE(truck->snowSpray, nullptr);
    engine::ParticleSystem* spray = truck->snowSpray;
    EXPECT_EQ(spray->parent(), truck);
    EXPECT_EQ(spray->position(), engine::Vec2(8.0f, 0.0f));
    // Half a second later the second call must restart the same particle system, not stack another
    // one on the truck.
    frames(30);
    truck->showDirty();
    EXPECT_EQ(truck->snowSpray, spray);
    EXPECT_TRUE(spray->isActive());
}

} // namespace
