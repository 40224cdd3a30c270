/*
 * Builds a truck from three Box2D bodies and two wheel joints, then works its motor, brake light,
 * snow spray and wreck. The order in initWithWorld() matters: the wheels are placed through the
 * chassis body, the joints need both wheels, and the sprite must be loaded before the effects use
 * its size. updateStateWithDeltaTime() looks for the wreck on each call. A null leftJoint then
 * marks the truck as wrecked, and the other methods test the joints before using them.
 */
#include "driving/Truck.h"

#include "driving/BurstEffect.h"
#include "driving/littleExplosion.h"
#include "state/GameState.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/fx/ParticleSystem.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

#include <cstdio>

namespace {

constexpr int kModelCount = 16;
constexpr float kSuspensionHz = 8.0f;
constexpr float kSuspensionDamping = 0.7f;
constexpr float kMaxMotorTorque = 150.0f;
// Chassis and wheels share a negative group, so no part of the truck hits another.
constexpr std::uint16_t kTruckCategory = 2;
constexpr std::int16_t kTruckGroup = -1;
constexpr float kWheelDensity = 5.0f;
constexpr float kTruckFriction = 1.0f;
constexpr float kBrakeLightSeconds = 0.5f;
constexpr int kExplosionParticles = 50;
constexpr engine::Color3B kWreckedTint{64, 64, 64};
const engine::Vec2 kRearLightPosition{0.0f, 22.0f};
const engine::Vec2 kSprayPosition{8.0f, 0.0f};

// A chassis piece in metres around the body's origin. Only the first count vertices are used: the
// cab fills four of the six slots and the rest stay zero.
struct ChassisPart {
    b2Vec2 vertices[6];
    int count;
    float density;
};
// The cab's density is a twentieth of the bed's, which keeps the centre of mass low.
const ChassisPart kCab{{{-1.30625f, 0.909375f}, {-1.55625f, 0.253125f}, {0.30625f, 0.2625f}, {0.06875f, 0.95f}}, 4, 0.1f};
const ChassisPart kBed{{{-1.540625f, 0.246875f},
                        {-1.55f, -0.33125f},
                        {-0.515625f, -0.53125f},
                        {0.421875f, -0.521875f},
                        {1.54375f, -0.303125f},
                        {1.403125f, 0.246875f}},
                       6,
                       2.0f};
constexpr float kChassisPolygonRadius = 0.01f;

// "truck.png", "truck2.png" ... "truck16.png"; the same pattern for the wheels.
void modelImage(char (&out)[32], const char* stem, int index)
{
    if (index == 0)
        std::snprintf(out, sizeof out, "%s.png", stem);
    else
        std::snprintf(out, sizeof out, "%s%d.png", stem, index + 1);
}

// Anything outside 0 to 15 becomes model 0, so both -1 and 16 pick the image without a number.
int validModel(int index) { return index >= 0 && index < kModelCount ? index : 0; }

b2FixtureDef truckFixture(const b2Shape* shape, float density)
{
    b2FixtureDef def;
    // The definition only points at the shape, so the shape must live until CreateFixture() has
    // cloned it.
    def.shape = shape;
    def.density = density;
    def.friction = kTruckFriction;
    def.restitution = 0.0f;
    def.isSensor = false;
    def.filter.categoryBits = kTruckCategory;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = kTruckGroup;
    return def;
}

// Box2D 2.4 takes a spring as stiffness and damping; the truck is tuned by frequency and
// damping ratio, so this is where one becomes the other.
void setSpring(b2WheelJointDef& def, float hz, float ratio)
{
    // The conversion uses the masses of both bodies, so def must already name them and their
    // fixtures must exist. That is why createWheelJoint() calls this after Initialize().
    b2LinearStiffness(def.stiffness, def.damping, hz, ratio, def.bodyA, def.bodyB);
}

} // namespace

Truck::~Truck()
{
    // Each pointer is tested because a failed initWithWorld() returns before any of them is set.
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

bool Truck::initWithWorld(b2World* physicsWorld, engine::Vec2 position)
{
    model = validModel(GameState::sharedGameState()->truckIndex);
    char image[32];
    modelImage(image, "truck", model);
    if (!initWithFile(image) || !texture())
        return false;
    world = physicsWorld;
    // createWheelJoint() reads these two once, so they are set before it, and a later change
    // doesn't reach the existing joints.
    suspensionHz = kSuspensionHz;
    suspensionDamping = kSuspensionDamping;
    createBodyAtLocationType1(position);
    createWheels();
    createWheelJoint();
    createLights();
    prepareEffects();
    return true;
}

void Truck::createBodyAtLocationType1(engine::Vec2 position)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // The position comes in points, while Box2D works in metres.
    def.position.Set(position.x / kPointsPerMetre, position.y / kPointsPerMetre);
    createBoundBody(*world, def, this);
    for (const ChassisPart* part : {&kCab, &kBed}) {
        b2PolygonShape shape;
        shape.Set(part->vertices, part->count);
        shape.m_radius = kChassisPolygonRadius;
        const b2FixtureDef fixture = truckFixture(&shape, part->density);
        body->CreateFixture(&fixture);
    }
}

void Truck::createBodyAtLocation(engine::Vec2 position, int type)
{
    (void)type;
    createBodyAtLocationType1(position);
}

void Truck::createWheels()
{
    char image[32];
    modelImage(image, "wheel", validModel(GameState::sharedGameState()->wheelIndex));
    leftWheel = Box2DSprite::spriteWithFile(image);
    rightWheel = Box2DSprite::spriteWithFile(image);
    // These references pair with the releases in the destructor and keep the wheels alive until
    // the owner adds them to a layer.
    leftWheel->retain();
    rightWheel->retain();
    leftWheelBody = createWheelWithSprite(leftWheel, {getLeftWheelX(), getLeftWheelY()});
    rightWheelBody = createWheelWithSprite(rightWheel, {getRightWheelX(), getRightWheelY()});
}

b2Body* Truck::createWheelWithSprite(Box2DSprite* sprite, engine::Vec2 offset)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // The offset is in metres in the chassis's own frame, so it follows any rotation of the body.
    // With a level chassis at (10, 5), the left wheel's (-1.125, -0.625) lands at (8.875, 4.375).
    def.position = body->GetWorldPoint(b2Vec2(offset.x, offset.y));
    b2Body* wheel = createBoundBody(*world, def, sprite);
    b2CircleShape circle;
    // The wheel image's width is the wheel's size: the pricier trucks roll on bigger wheels.
    circle.m_radius = sprite->contentSize().width * 0.5f / kPointsPerMetre;
    const b2FixtureDef fixture = truckFixture(&circle, kWheelDensity);
    wheel->CreateFixture(&fixture);
    return wheel;
}

void Truck::createWheelJoint()
{
    // Initialize() takes this axis in world space and stores it in the chassis's frame, so from
    // then on the suspension tilts with the truck.
    const b2Vec2 axis(0.0f, 1.0f);
    for (auto [wheel, joint] : {std::pair{leftWheelBody, &leftJoint}, std::pair{rightWheelBody, &rightJoint}}) {
        b2WheelJointDef def;
        def.Initialize(body, wheel, wheel->GetPosition(), axis);
        def.enableMotor = true;
        def.maxMotorTorque = kMaxMotorTorque;
        // An enabled motor at speed 0 resists turning with up to the maximum torque, so the wheels
        // are held until setMotorSpeed() asks for more.
        def.motorSpeed = 0.0f;
        setSpring(def, suspensionHz, suspensionDamping);
        def.collideConnected = false;
        *joint = static_cast<b2WheelJoint*>(world->CreateJoint(&def));
    }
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
        // The extra reference keeps a finished timer alive, so brakeWithLight() can run it again.
        timer->retain();
    }
    snowSpray = engine::ParticleSystem::createFromFile("snow.plist");
    if (snowSpray) {
        // The spray stays silent until showDirty() resets it.
        snowSpray->stopSystem();
        snowSpray->setPosition(kSprayPosition);
        addChild(snowSpray);
    }
    // littleExplosion places itself by the window's size, so the burst is moved to the middle of
    // the truck's picture here and again in wreck().
    if (driving::prepareBurst(explosion, kExplosionParticles, *this, 0))
        explosion->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
    wreckTint = engine::TintTo::create(1.0f, kWreckedTint);
    wreckTint->retain();
}

void Truck::setMotorSpeed(float speed)
{
    if (leftJoint)
        leftJoint->SetMotorSpeed(speed);
    if (rightJoint)
        rightJoint->SetMotorSpeed(speed);
}

// The left joint speaks for both, since setMotorSpeed() gives them the same speed; a wrecked truck
// reads 0.
float Truck::getMotorSpeed() const { return leftJoint ? leftJoint->GetMotorSpeed() : 0.0f; }

void Truck::brakeWithLight()
{
    rearLight->setVisible(true);
    // Each call starts its own delay, so the first one ends the light: a timer that is not
    // running, or a new one when all of them are.
    for (engine::Action* timer : brakeLightTimers) {
        if (!timer->target()) {
            rearLight->runAction(timer);
            return;
        }
    }
    // Reached by a fifth press within half a second, for example, when all four held timers are
    // busy. This timer isn't retained here, so it isn't reused.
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
    // Only the linear velocity is cleared. Spin and motor speed stay as they were, so the wheels
    // can go on turning.
    for (b2Body* part : {body, leftWheelBody, rightWheelBody}) {
        if (part && part->GetType() != b2_staticBody)
            part->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
}

void Truck::updateStateWithDeltaTime(float dt)
{
    (void)dt;
    // With the joints gone there is nothing left to wreck, so wreck() runs at most once for a set
    // of joints.
    if (!leftJoint)
        return;
    if (position().y < 0.0f || broken) {
        broken = false;
        wreck();
    }
}

void Truck::wreck()
{
    // DestroyJoint() frees the joint, so the pointer is cleared at once; setMotorSpeed() and
    // Destroyed() rely on that null. Both joints must still exist on entry.
    world->DestroyJoint(leftJoint);
    leftJoint = nullptr;
    if (driving::replayBurst(explosion, kExplosionParticles, *this, 0))
        explosion->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
    engine::AudioEngine::shared().playEffect("expose.mp3");
    runAction(wreckTint);
    world->DestroyJoint(rightJoint);
    rightJoint = nullptr;
}

float Truck::fullMass() const
{
    // Needs all three bodies, so it may be called only after initWithWorld() has succeeded. A
    // wreck removes joints, not bodies, and leaves the sum unchanged.
    return body->GetMass() + leftWheelBody->GetMass() + rightWheelBody->GetMass();
}
