#include "../contacts/RunStage.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/ui/PressButton.h"
#include "overlays/mainSceneHud.h"

#include <cmath>
#include <numbers>

namespace {

// Kicks, brake light and sounds of the drive response, and both steering modes through the
// engine's own input paths.
class Controls : public RunStage {
protected:
    // A calm start: full throttle for five seconds neither flips the truck nor reaches a wall.
    static constexpr int kFlatLevel = 2;
    mainSceneLayer* startIn(bool touchMode)
    {
        GameManager::sharedGameManager()->touchSteering = touchMode;
        start(kFlatLevel);
        frames(90);  // on the ground and at rest
        return layer_;
    }

    b2Body* chassis() const { return layer_->truck->body; }
    float speedX() const { return chassis()->GetLinearVelocity().x; }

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
        touch(down, id, button->convertToWorldSpace(
                            {button->contentSize().width * 0.5f, button->contentSize().height * 0.5f}));
    }
};

TEST_F(Controls, DriveResponseKicksOnlyWhenSlowAndNotAlreadyDrivenThatWay)
{
    startIn(false);
    struct Case {
        bool brake, accel;
        float motor;
        float startSpeed;
        float kick;        // expected velocity change of the whole truck, m/s
        int accelSounds;
        int brakeSounds;
    };
    const Case cases[] = {
        {false, true, 0.0f, 0.0f, +1.0f, 1, 0},   // a forward kick
        {true, false, 0.0f, 0.0f, -1.0f, 1, 0},   // a backward kick
        {true, true, 0.0f, 0.0f, +2.0f, 2, 0},    // both: two forward kicks
        {false, true, 0.0f, 2.5f, 0.0f, 0, 0},    // too fast for a kick
        {true, false, -5.0f, 0.0f, 0.0f, 0, 1},   // braking while driven forward
        {false, true, 5.0f, 0.0f, 0.0f, 0, 1},    // accelerating while driven backward
    };
    const float m = layer_->truck->fullMass();
    for (const Case& c : cases) {
        audio_->clear();
        chassis()->SetLinearVelocity(b2Vec2(c.startSpeed, 0.0f));
        layer_->brakeHeld = c.brake;
        layer_->accelHeld = c.accel;
        layer_->motorSpeed = c.motor;
        layer_->driveResponse();
        // The impulse is the whole truck's mass, applied to the chassis alone.
        EXPECT_NEAR((speedX() - c.startSpeed) * chassis()->GetMass() / m, c.kick, 1e-4f)
            << c.brake << c.accel << " " << c.motor;
        EXPECT_EQ(played("accel.mp3"), c.accelSounds);
        EXPECT_EQ(played("brake.mp3"), c.brakeSounds);
        EXPECT_EQ(layer_->truck->rearLight->isVisible(), c.brakeSounds > 0);
        layer_->truck->rearLight->setVisible(false);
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
            ASSERT_LE(std::fabs(layer_->motorSpeed), 25.132742f);
            ASSERT_EQ(layer_->truck->getMotorSpeed(), layer_->motorSpeed);
        }
        EXPECT_FLOAT_EQ(layer_->motorSpeed, c.settled);
    }
    // Let go, it decays by 2 % a frame.
    layer_->brakeHeld = false;
    const float before = layer_->motorSpeed;
    frames(1);
    EXPECT_FLOAT_EQ(layer_->motorSpeed, static_cast<float>(before * 0.98));
}

TEST_F(Controls, ForwardKickOnSnowThrowsASpray)
{
    startIn(false);
    layer_->accelHeld = true;
    layer_->driveResponse();
    EXPECT_NE(layer_->truck->snowSpray, nullptr);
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
    EXPECT_EQ(played("accel.mp3"), 1);  // held: no repeated kick
    EXPECT_LT(layer_->motorSpeed, -5.0f);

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

TEST_F(Controls, RotationButtonsSpinTheChassisAndTogetherLeaveItAlone)
{
    startIn(true);
    mainSceneHud* hud = layer_->hud;
    layer_->rotateTruck(0.0f);
    b2Body* body = chassis();
    const float ratio = body->GetInertia() / (body->GetInertia() - body->GetMass() * body->GetLocalCenter().LengthSquared());

    body->SetAngularVelocity(3.0f);
    hold(hud->clockwiseButton, true, 1);
    layer_->checkControlButtons();
    EXPECT_NEAR(body->GetAngularVelocity(), 0.2f * std::numbers::pi_v<float> * ratio, 1e-4f);
    EXPECT_NEAR(body->GetAngularVelocity(), 0.638f, 0.005f);

    hold(hud->counterclockwiseButton, true, 2);
    body->SetAngularVelocity(3.0f);
    layer_->checkControlButtons();
    EXPECT_EQ(body->GetAngularVelocity(), 3.0f);

    hold(hud->clockwiseButton, false, 1);
    layer_->checkControlButtons();
    EXPECT_NEAR(body->GetAngularVelocity(), -0.2f * std::numbers::pi_v<float> * ratio, 1e-4f);
}

TEST_F(Controls, TiltModeHalvesOfTheScreenAreThePedals)
{
    startIn(false);
    const float w = engine::Director::shared().winSize().width;
    touch(true, 1, {w * 0.75f, 100.0f});
    EXPECT_TRUE(layer_->accelHeld);
    EXPECT_FALSE(layer_->brakeHeld);
    EXPECT_EQ(played("accel.mp3"), 1);
    // A second finger on the other half sets the other pedal too; the motor only decays.
    touch(true, 2, {w * 0.25f, 100.0f});
    EXPECT_TRUE(layer_->brakeHeld);
    EXPECT_TRUE(layer_->accelHeld);
    layer_->motorSpeed = 10.0f;
    frames(1);
    EXPECT_FLOAT_EQ(layer_->motorSpeed, static_cast<float>(10.0f * 0.98));
    // Any lifted finger lets go of both.
    touch(false, 2, {w * 0.25f, 100.0f});
    EXPECT_FALSE(layer_->brakeHeld);
    EXPECT_FALSE(layer_->accelHeld);
}

TEST_F(Controls, TiltSetsTheSpinInProportionAndZeroLeavesIt)
{
    startIn(false);
    b2Body* body = chassis();
    const float ratio = body->GetInertia() / (body->GetInertia() - body->GetMass() * body->GetLocalCenter().LengthSquared());
    engine::TouchDispatcher& d = engine::Director::shared().touchDispatcher();
    body->SetAngularVelocity(1.25f);
    d.dispatchAcceleration({0.0, 0.3, 0.9, 0.0});
    EXPECT_EQ(body->GetAngularVelocity(), 1.25f);
    d.dispatchAcceleration({0.5, 0.0, 0.9, 0.0});
    EXPECT_NEAR(body->GetAngularVelocity(), -0.4f * std::numbers::pi_v<float> * 0.5f * ratio, 1e-4f);
}

TEST_F(Controls, NothingIsTakenWhilePausedAfterTheEndOrFromAWreck)
{
    startIn(false);
    const float w = engine::Director::shared().winSize().width;
    engine::TouchDispatcher& d = engine::Director::shared().touchDispatcher();
    b2Body* body = chassis();

    GameManager::sharedGameManager()->paused = true;
    touch(true, 1, {w * 0.75f, 100.0f});
    touch(false, 1, {w * 0.75f, 100.0f});
    EXPECT_FALSE(layer_->accelHeld);
    GameManager::sharedGameManager()->paused = false;

    layer_->levelOver = true;
    body->SetAngularVelocity(1.0f);
    d.dispatchAcceleration({0.5, 0.0, 0.9, 0.0});
    EXPECT_EQ(body->GetAngularVelocity(), 1.0f);
    layer_->levelOver = false;

    layer_->truck->broken = true;
    layer_->truck->updateStateWithDeltaTime(kDt);
    audio_->clear();
    touch(true, 1, {w * 0.75f, 100.0f});
    EXPECT_TRUE(layer_->accelHeld);  // the flag still changes
    EXPECT_EQ(played("accel.mp3"), 0);
    d.dispatchAcceleration({0.5, 0.0, 0.9, 0.0});
    EXPECT_EQ(body->GetAngularVelocity(), 1.0f);
}

} // namespace
