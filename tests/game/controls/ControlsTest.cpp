#include "../contacts/RunStage.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/PressButton.h"
#include "overlays/mainSceneHud.h"

#include <cmath>
#include <numbers>

namespace {

// Counts what a run tells its view.
struct DriveEvents : simulation::SimulationListener {
    int kicks = 0;
    int brakes = 0;
    int sprays = 0;
    void onKick() override { ++kicks; }
    void onBrake() override { ++brakes; }
    void onSpray() override { ++sprays; }
};

// Kicks, brake light and sounds of the drive response, and both steering modes through the
// engine's own input paths into each step's controls.
class Controls : public RunStage {
protected:
    // A calm start: full throttle for five seconds neither flips the truck nor reaches a wall.
    static constexpr int kFlatLevel = 2;
    mainSceneLayer* startIn(bool touchMode)
    {
        GameManager::sharedGameManager()->touchSteering = touchMode;
        start(kFlatLevel);
        frames(90); // on the ground and at rest
        return layer_;
    }

    b2Body* chassis() const { return layer_->truck->body; }

    static void touch(bool down, int id, engine::Vec2 at)
    {
        engine::TouchDispatcher& d = engine::Director::shared().touchDispatcher();
        if (down)
            d.touchesBegin(1, &id, &at.x, &at.y);
        else
            d.touchesEnd(1, &id, &at.x, &at.y);
    }

    // Holds or lifts a finger on one of the HUD's steering buttons.
    void hold(engine::PressButton* button, bool down, int id)
    {
        touch(down, id,
              button->convertToWorldSpace({button->contentSize().width * 0.5f, button->contentSize().height * 0.5f}));
    }

    float spinRatio() const
    {
        const b2Body* body = chassis();
        return body->GetInertia() / (body->GetInertia() - body->GetMass() * body->GetLocalCenter().LengthSquared());
    }
};

TEST_F(Controls, DriveResponseKicksOnlyWhenSlowAndNotAlreadyDrivenThatWay)
{
    startIn(false);
    struct Case {
        bool brake, accel;
        int motorSign; // the motor as the pedal goes down: driven back (+), forward (-) or still
        float startSpeed;
        float kick; // expected velocity change of the whole truck, m/s
        int kicks;
        int brakes;
    };
    const Case cases[] = {
        {false, true, 0, 0.0f, +1.0f, 1, 0}, // a forward kick
        {true, false, 0, 0.0f, -1.0f, 1, 0}, // a backward kick
        {true, true, 0, 0.0f, +2.0f, 2, 0},  // both: two forward kicks
        {false, true, 0, 2.5f, 0.0f, 0, 0},  // too fast for a kick
        {true, false, -1, 0.0f, 0.0f, 0, 1}, // braking while driven forward
        {false, true, +1, 0.0f, 0.0f, 0, 1}, // accelerating while driven backward
    };
    for (const Case& c : cases) {
        // Each on a run of its own, built without a scene.
        simulation::Simulation sim(run().setup());
        for (int i = 0; i < 90; ++i)
            sim.step({});
        for (int i = 0; i < 8 && c.motorSign != 0; ++i)
            sim.step({.brake = c.motorSign > 0, .accel = c.motorSign < 0});
        ASSERT_EQ(sim.motorSpeed() > 0.0f ? 1 : (sim.motorSpeed() < 0.0f ? -1 : 0), c.motorSign);
        b2Body* body = sim.truck()->body;
        body->SetLinearVelocity(b2Vec2(c.startSpeed, 0.0f));
        DriveEvents events;
        sim.setListener(&events);
        sim.applyControls({.brake = c.brake, .accel = c.accel, .pressed = true});
        // The impulse is the whole truck's mass, applied to the chassis alone.
        EXPECT_NEAR((body->GetLinearVelocity().x - c.startSpeed) * body->GetMass() / sim.truck()->fullMass(), c.kick,
                    1e-4f)
            << c.brake << c.accel << " " << c.motorSign;
        EXPECT_EQ(events.kicks, c.kicks);
        EXPECT_EQ(events.brakes, c.brakes);
    }
}

TEST_F(Controls, HeldPedalsDriveTheWheelMotorsUpToTheClamp)
{
    startIn(false);
    struct Case {
        bool brake, accel;
        float settled;
    };
    for (const Case& c : {Case{false, true, -25.132742f}, Case{true, false, 25.132742f}}) {
        layer_->brakeHeld = c.brake;
        layer_->accelHeld = c.accel;
        for (int i = 0; i < 300; ++i) {
            frames(1);
            ASSERT_LE(std::fabs(layer_->motorSpeed()), 25.132742f);
            ASSERT_EQ(layer_->truck->getMotorSpeed(), layer_->motorSpeed());
        }
        EXPECT_FLOAT_EQ(layer_->motorSpeed(), c.settled);
    }
    // Let go, it decays by 2 % a frame.
    layer_->brakeHeld = false;
    const float before = layer_->motorSpeed();
    frames(1);
    EXPECT_FLOAT_EQ(layer_->motorSpeed(), static_cast<float>(before * 0.98));
}

TEST_F(Controls, ForwardKickOnSnowThrowsASprayAndBrakingLightsTheRearLight)
{
    startIn(false);
    const float w = engine::Director::shared().winSize().width;
    touch(true, 1, {w * 0.75f, 100.0f});
    frames(1);
    EXPECT_EQ(played("accel.mp3"), 1);
    ASSERT_NE(layer_->truck->snowSpray, nullptr);
    EXPECT_TRUE(layer_->truck->snowSpray->isActive());
    touch(false, 1, {w * 0.75f, 100.0f});
    frames(20);
    touch(true, 1, {w * 0.25f, 100.0f});
    frames(1);
    EXPECT_EQ(played("brake.mp3"), 1);
    EXPECT_TRUE(layer_->truck->rearLight->isVisible());
}

TEST_F(Controls, TouchButtonsKickOncePerChangeAndBothPedalsCancel)
{
    startIn(true);
    mainSceneHud* hud = layer_->hud;
    ASSERT_NE(hud->accelButton, nullptr);

    hold(hud->accelButton, true, 1);
    frames(1);
    EXPECT_TRUE(layer_->accelHeld);
    EXPECT_EQ(played("accel.mp3"), 1);
    frames(30);
    EXPECT_EQ(played("accel.mp3"), 1); // held: no repeated kick
    EXPECT_LT(layer_->motorSpeed(), -5.0f);

    audio_->clear();
    hold(hud->brakeButton, true, 2);
    frames(1);
    EXPECT_FALSE(layer_->accelHeld);
    EXPECT_FALSE(layer_->brakeHeld);
    EXPECT_EQ(played("accel.mp3") + played("brake.mp3"), 0);

    // Letting go of the throttle leaves the brake, which takes effect with its response.
    hold(hud->accelButton, false, 1);
    frames(1);
    EXPECT_TRUE(layer_->brakeHeld);
    EXPECT_EQ(played("brake.mp3"), 1);
    EXPECT_TRUE(layer_->truck->rearLight->isVisible());
}

TEST_F(Controls, RotationButtonsAskForAFullPitchAndTogetherLeaveItAlone)
{
    startIn(true);
    mainSceneHud* hud = layer_->hud;
    hold(hud->clockwiseButton, true, 1);
    EXPECT_EQ(layer_->checkControlButtons().pitch, simulation::StepControls::kPitchUnit);
    hold(hud->counterclockwiseButton, true, 2);
    EXPECT_EQ(layer_->checkControlButtons().pitch, 0);
    hold(hud->clockwiseButton, false, 1);
    EXPECT_EQ(layer_->checkControlButtons().pitch, -simulation::StepControls::kPitchUnit);

    // A full pitch replaces the chassis' spin by a fifth of a turn a second, scaled by the
    // inertia about the body origin; none leaves it alone.
    b2Body* body = chassis();
    const float ratio = spinRatio();
    body->SetAngularVelocity(3.0f);
    run().applyControls({.pitch = simulation::StepControls::kPitchUnit});
    EXPECT_NEAR(body->GetAngularVelocity(), 0.2f * std::numbers::pi_v<float> * ratio, 1e-4f);
    EXPECT_NEAR(body->GetAngularVelocity(), 0.638f, 0.005f);
    body->SetAngularVelocity(3.0f);
    run().applyControls({});
    EXPECT_EQ(body->GetAngularVelocity(), 3.0f);
}

TEST_F(Controls, TiltModeHalvesOfTheScreenAreThePedals)
{
    startIn(false);
    const float w = engine::Director::shared().winSize().width;
    touch(true, 1, {w * 0.75f, 100.0f});
    EXPECT_TRUE(layer_->accelHeld);
    EXPECT_FALSE(layer_->brakeHeld);
    // A second finger on the other half sets the other pedal too; the motor only moves by
    // both steps, which cancel.
    touch(true, 2, {w * 0.25f, 100.0f});
    EXPECT_TRUE(layer_->brakeHeld);
    EXPECT_TRUE(layer_->accelHeld);
    const simulation::StepControls next = layer_->nextControls();
    EXPECT_TRUE(next.brake && next.accel && next.pressed);
    EXPECT_FALSE(layer_->nextControls().pressed) << "a touch presses once";
    // Any lifted finger lets go of both.
    touch(false, 2, {w * 0.25f, 100.0f});
    EXPECT_FALSE(layer_->brakeHeld);
    EXPECT_FALSE(layer_->accelHeld);
}

TEST_F(Controls, TiltIsQuantisedOnceAndAppliesToTheStepsOfItsFrame)
{
    startIn(false);
    engine::TouchDispatcher& d = engine::Director::shared().touchDispatcher();
    d.dispatchAcceleration({0.0, 0.3, 0.9, 0.0});
    EXPECT_EQ(layer_->nextControls().pitch, 0);
    d.dispatchAcceleration({0.5, 0.0, 0.9, 0.0});
    EXPECT_EQ(layer_->nextControls().pitch, -simulation::StepControls::kPitchUnit);
    // -0.2469 of a full pitch, to the nearest 64th.
    d.dispatchAcceleration({0.1234567, 0.0, 0.9, 0.0});
    EXPECT_EQ(layer_->nextControls().pitch, -16);
    // -16.7 units would round to -17, but the layer keeps its pitch through readings that
    // are not clearly past the edge.
    d.dispatchAcceleration({0.1305, 0.0, 0.9, 0.0});
    EXPECT_EQ(layer_->nextControls().pitch, -16);
    frames(1);
    EXPECT_EQ(layer_->nextControls().pitch, 0) << "a frame's reading is spent by its steps";

    struct Case {
        float fullPitches;
        std::int16_t expected;
    };
    for (const Case& c : {Case{1.0f, 64}, Case{-0.5f, -32}, Case{0.0078f, 0}, Case{0.0079f, 1}, Case{1e9f, 32767},
                          Case{-1e9f, -32767}, Case{std::nanf(""), 0}})
        EXPECT_EQ(simulation::quantisePitch(c.fullPitches), c.expected) << c.fullPitches;
}

TEST_F(Controls, NothingIsTakenWhilePausedAfterTheEndOrFromAWreck)
{
    startIn(false);
    const float w = engine::Director::shared().winSize().width;
    engine::TouchDispatcher& d = engine::Director::shared().touchDispatcher();

    GameManager::sharedGameManager()->paused = true;
    touch(true, 1, {w * 0.75f, 100.0f});
    touch(false, 1, {w * 0.75f, 100.0f});
    EXPECT_FALSE(layer_->accelHeld);
    EXPECT_FALSE(layer_->nextControls().pressed);
    GameManager::sharedGameManager()->paused = false;

    run().truck()->broken = true;
    frames(1);
    ASSERT_TRUE(layer_->truck->Destroyed());
    audio_->clear();
    touch(true, 1, {w * 0.75f, 100.0f});
    EXPECT_TRUE(layer_->accelHeld); // the flag still changes
    d.dispatchAcceleration({0.5, 0.0, 0.9, 0.0});
    EXPECT_EQ(layer_->nextControls().pitch, 0);
    frames(1);
    EXPECT_EQ(played("accel.mp3"), 0);
    ASSERT_TRUE(layer_->levelOver());

    touch(false, 1, {w * 0.75f, 100.0f});
    EXPECT_TRUE(layer_->accelHeld) << "after the end the pedals stay as they were";
}

} // namespace
