/*
 * Shows the truck with its wheels, brake light and effects, tied to a physics truck that
 * initWithWorld builds and owns or initWithBody borrows. Both run the same steps in order:
 * picture, wheels, physics, lights, effects. Driving calls pass on to the physics and have
 * harmless defaults without it. The effects are made ahead and retained, so braking or a wreck
 * mostly replays what exists.
 */
#include "pictures/Truck.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/fx/ParticleSystem.h"
#include "pictures/BurstEffect.h"
#include "pictures/littleExplosion.h"
#include "simulation/ObjectTypes.h"
#include "simulation/TruckBody.h"
#include "state/GameState.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

namespace {

constexpr float kBrakeLightSeconds = 0.5f;
constexpr int kExplosionParticles = 50;
constexpr engine::Color3B kWreckedTint{64, 64, 64};
// In the truck picture's own coordinates, since the light is its child and moves with it.
const engine::Vec2 kRearLightPosition{0.0f, 22.0f};
const engine::Vec2 kSprayPosition{8.0f, 0.0f};

} // namespace

Truck::Truck() = default;

Truck::~Truck()
{
    // Any of these can be null when an init stopped early, for example because the picture did not
    // load.
    for (engine::Action* timer : brakeLightTimers) {
        if (timer)
            timer->release();
    }
    if (wreckTint)
        wreckTint->release();
    if (explosion)
        explosion->release();
    if (leftWheel)
        leftWheel->release();
    if (rightWheel)
        rightWheel->release();
}

bool Truck::initPicture(int truckModel)
{
    model = simulation::validTruckModel(truckModel);
    char image[32];
    simulation::truckModelImage(image, "truck", model);
    return initWithFile(image) && texture();
}

bool Truck::initWithWorld(b2World* physicsWorld, engine::Vec2 position)
{
    const GameState* state = GameState::sharedGameState();
    if (!initPicture(state->truckIndex))
        return false;
    createWheels(state->wheelIndex);
    int parts[3] = {simulation::kChassis, simulation::kLeftWheel, simulation::kRightWheel};
    // The wheel radius comes from the picture, so the wheels must exist first: one 64 points wide
    // gives 32 points, then turned into metres.
    ownPhysics_ = std::make_unique<simulation::TruckBody>(
        *physicsWorld, position, leftWheel->contentSize().width * 0.5f / kPointsPerMetre, parts);
    physics = ownPhysics_.get();
    bindBodies();
    createLights();
    prepareEffects();
    return true;
}

bool Truck::initWithBody(simulation::TruckBody& truckBody, int truckModel, int wheelModel)
{
    if (!initPicture(truckModel))
        return false;
    createWheels(wheelModel);
    // ownPhysics_ stays empty here: the caller keeps the body and must keep it alive as long as
    // the truck uses it.
    physics = &truckBody;
    bindBodies();
    createLights();
    prepareEffects();
    return true;
}

// The wheels are not added as children of the truck; the retains keep them alive until the
// destructor releases them.
void Truck::createWheels(int wheelModel)
{
    char image[32];
    simulation::truckModelImage(image, "wheel", wheelModel);
    leftWheel = Box2DSprite::spriteWithFile(image);
    rightWheel = Box2DSprite::spriteWithFile(image);
    leftWheel->retain();
    rightWheel->retain();
}

// Needs both the wheels and physics. Each wheel sprite gets its own body too, so it can be placed
// apart from the chassis.
void Truck::bindBodies()
{
    world = &physics->world;
    body = physics->body;
    leftWheelBody = leftWheel->body = physics->leftWheelBody;
    rightWheelBody = rightWheel->body = physics->rightWheelBody;
}

void Truck::createLights()
{
    rearLight = engine::Sprite::create("rearlight.png");
    rearLight->setPosition(kRearLightPosition);
    rearLight->setVisible(false);
    addChild(rearLight);
}

void Truck::prepareEffects()
{
    for (engine::Action*& timer : brakeLightTimers) {
        timer = makeBrakeLightTimer();
        timer->retain();
    }
    snowSpray = engine::ParticleSystem::createFromFile("snow.plist");
    if (snowSpray) {
        snowSpray->stopSystem();
        snowSpray->setPosition(kSprayPosition);
        addChild(snowSpray);
    }
    if (driving::prepareBurst(explosion, kExplosionParticles, *this, 0))
        explosion->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
    // Made now and retained, ready for showWreck to run.
    wreckTint = engine::TintTo::create(1.0f, kWreckedTint);
    wreckTint->retain();
}

void Truck::setMotorSpeed(float speed)
{
    if (physics)
        physics->setMotorSpeed(speed);
}

float Truck::getMotorSpeed() const { return physics ? physics->motorSpeed() : 0.0f; }

// A truck without physics counts as destroyed.
bool Truck::Destroyed() const { return !physics || physics->destroyed(); }

float Truck::fullMass() const { return physics ? physics->fullMass() : 0.0f; }

void Truck::brakeWithLight()
{
    rearLight->setVisible(true);
    // Each call starts its own delay, so the first one ends the light: a timer that is not
    // running, or a new one when all of them are.
    for (engine::Action* timer : brakeLightTimers) {
        // A timer with a target is still running. Braking at 0 and again at 0.3 seconds uses two
        // timers, and the light goes out at 0.5.
        if (!timer->target()) {
            rearLight->runAction(timer);
            return;
        }
    }
    // This extra timer is not stored in brakeLightTimers, so later calls do not reuse it.
    rearLight->runAction(makeBrakeLightTimer());
}

engine::Action* Truck::makeBrakeLightTimer()
{
    return engine::Sequence::create(engine::DelayTime::create(kBrakeLightSeconds),
                                    engine::CallFuncN::create([this](engine::Node* n) { rearLightTimeOut(n); }));
}

void Truck::rearLightTimeOut(engine::Node* sender)
{
    (void)sender;
    rearLight->setVisible(false);
}

void Truck::showDirty()
{
    if (!snowSpray)
        return;
    snowSpray->setPosition(kSprayPosition);
    snowSpray->resetSystem();
}

void Truck::stopTruck()
{
    if (physics)
        physics->stop();
}

void Truck::showWreck()
{
    // replayBurst may have to make the burst here, so its place at the picture's centre is set
    // again.
    if (driving::replayBurst(explosion, kExplosionParticles, *this, 0))
        explosion->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
    engine::AudioEngine::shared().playEffect("expose.mp3");
    runAction(wreckTint);
}
