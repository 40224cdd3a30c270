#include "driving/ContactListener.h"
#include "driving/ObjectTypes.h"
#include "driving/Truck.h"
#include "driving/mainSceneLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/PressButton.h"
#include "overlays/mainSceneHud.h"
#include "state/GameManager.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

// The player's input in both steering modes: it only sets the two hold flags (the loop turns
// them into motor speed), kicks the truck when a drive input starts, and overrides the
// chassis' spin to pitch it.
namespace {

constexpr double kPi = std::numbers::pi;
// Below this horizontal speed (m/s) starting to drive kicks the truck.
constexpr float kKickSpeedLimit = 2.0f;
constexpr double kSpinShare = 0.4;
constexpr double kButtonSpin = 0.5 * kPi;

bool active(const engine::PressButton* button) { return button && button->isActive(); }

void play(const char* effect) { engine::AudioEngine::shared().playEffect(effect); }

} // namespace

void mainSceneLayer::rotateTruck(float a)
{
    if (a == 0.0f || !truck || truck->Destroyed())
        return;
    b2Body* chassis = truck->body;
    chassis->SetAngularVelocity(0.0f);
    // GetInertia is about the body origin, which is what the spin is tuned against.
    const float spin = a * chassis->GetInertia();
    chassis->ApplyAngularImpulse(static_cast<float>(spin * kSpinShare), true);
}

void mainSceneLayer::driveResponse()
{
    b2Body* chassis = truck->body;
    const float v = chassis->GetLinearVelocity().x;
    const float m = truck->fullMass();
    const bool slow = std::fabs(v) < kKickSpeedLimit;
    if (brakeHeld && motorSpeed >= 0.0f && slow) {
        const float s = accelHeld ? 1.0f : -1.0f;
        chassis->ApplyLinearImpulse(b2Vec2(s * m, 0.0f), chassis->GetWorldCenter(), true);
        play("accel.mp3");
    }
    if (accelHeld && motorSpeed <= 0.0f && slow) {
        chassis->ApplyLinearImpulse(b2Vec2(m, 0.0f), chassis->GetWorldCenter(), true);
        play("accel.mp3");
        const bool rearOnSnow = (hillBody && isBodyCollidingWithObjectType(hillBody, driving::kLeftWheel)) ||
                                (moduleBody && isBodyCollidingWithObjectType(moduleBody, driving::kLeftWheel));
        if (rearOnSnow)
            truck->showDirty();
    }
    if ((brakeHeld && motorSpeed < 0.0f) || (accelHeld && motorSpeed > 0.0f)) {
        play("brake.mp3");
        truck->brakeWithLight();
    }
}

void mainSceneLayer::checkControlButtons()
{
    if (GameManager::sharedGameManager()->paused || levelOver || !hud)
        return;
    int k = active(hud->clockwiseButton) ? 1 : 0;
    if (active(hud->counterclockwiseButton))
        k -= 1;
    rotateTruck(static_cast<float>(k * kButtonSpin));

    const bool wasBrake = brakeHeld;
    const bool wasAccel = accelHeld;
    brakeHeld = active(hud->brakeButton);
    accelHeld = active(hud->accelButton);
    // Both pedals at once cancel out.
    if (brakeHeld && accelHeld)
        brakeHeld = accelHeld = false;
    if ((brakeHeld == wasBrake && accelHeld == wasAccel) || truck->Destroyed())
        return;
    driveResponse();
}

void mainSceneLayer::touchesBegan(const engine::TouchSet& touches)
{
    if (touches.empty() || GameManager::sharedGameManager()->touchSteering ||
        GameManager::sharedGameManager()->paused || levelOver)
        return;
    // Touch locations are already screen points.
    if (touches.front()->location.x < engine::Director::shared().winSize().width * 0.5f)
        brakeHeld = true;
    else
        accelHeld = true;
    if (truck->Destroyed())
        return;
    driveResponse();
}

void mainSceneLayer::touchesMoved(const engine::TouchSet& touches) { (void)touches; }

void mainSceneLayer::touchesEnded(const engine::TouchSet& touches)
{
    (void)touches;
    const GameManager* game = GameManager::sharedGameManager();
    if (game->touchSteering || game->paused || levelOver)
        return;
    // Any lifted finger lets go of both pedals.
    brakeHeld = accelHeld = false;
}

void mainSceneLayer::didAccelerate(const engine::Acceleration& acceleration)
{
    const GameManager* game = GameManager::sharedGameManager();
    if (game->touchSteering || game->paused || levelOver || !truck || truck->Destroyed())
        return;
    rotateTruck(static_cast<float>(acceleration.x * -kPi));
}
