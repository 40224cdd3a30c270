#include "simulation/TruckBody.h"

#include "world/WorldScale.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <cstdio>
#include <utility>

namespace simulation {

namespace {

constexpr float kMaxMotorTorque = 150.0f;
// Chassis and wheels share a negative group, so no part of the truck hits another.
constexpr std::uint16_t kTruckCategory = 2;
constexpr std::int16_t kTruckGroup = -1;
constexpr float kWheelDensity = 5.0f;
constexpr float kTruckFriction = 1.0f;

struct ChassisPart {
    b2Vec2 vertices[6];
    int count;
    float density;
};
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

b2FixtureDef truckFixture(const b2Shape* shape, float density)
{
    b2FixtureDef def;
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

b2Body* dynamicBody(b2World& world, b2Vec2 position, int userData)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    def.userData.pointer = static_cast<std::uintptr_t>(userData);
    return world.CreateBody(&def);
}

} // namespace

void truckModelImage(char (&out)[32], const char* stem, int model)
{
    const int index = validTruckModel(model);
    if (index == 0)
        std::snprintf(out, sizeof out, "%s.png", stem);
    else
        std::snprintf(out, sizeof out, "%s%d.png", stem, index + 1);
}

TruckBody::TruckBody(b2World& physicsWorld, engine::Vec2 position, float radius, int userData[3])
    : world(physicsWorld), wheelRadius(radius)
{
    body = dynamicBody(world, b2Vec2(position.x / kPointsPerMetre, position.y / kPointsPerMetre), userData[0]);
    for (const ChassisPart* part : {&kCab, &kBed}) {
        b2PolygonShape shape;
        shape.Set(part->vertices, part->count);
        shape.m_radius = kChassisPolygonRadius;
        const b2FixtureDef fixture = truckFixture(&shape, part->density);
        body->CreateFixture(&fixture);
    }
    auto wheel = [&](engine::Vec2 offset, int data) {
        b2Body* w = dynamicBody(world, body->GetWorldPoint(b2Vec2(offset.x, offset.y)), data);
        b2CircleShape circle;
        circle.m_radius = wheelRadius;
        const b2FixtureDef fixture = truckFixture(&circle, kWheelDensity);
        w->CreateFixture(&fixture);
        return w;
    };
    leftWheelBody = wheel(kLeftWheelOffset, userData[1]);
    rightWheelBody = wheel(kRightWheelOffset, userData[2]);

    const b2Vec2 axis(0.0f, 1.0f);
    for (auto [w, joint] : {std::pair{leftWheelBody, &leftJoint}, std::pair{rightWheelBody, &rightJoint}}) {
        b2WheelJointDef def;
        def.Initialize(body, w, w->GetPosition(), axis);
        def.enableMotor = true;
        def.maxMotorTorque = kMaxMotorTorque;
        def.motorSpeed = 0.0f;
        // Box2D 2.4 takes a spring as stiffness and damping; the truck is tuned by frequency
        // and damping ratio.
        b2LinearStiffness(def.stiffness, def.damping, kSuspensionHz, kSuspensionDamping, def.bodyA, def.bodyB);
        def.collideConnected = false;
        *joint = static_cast<b2WheelJoint*>(world.CreateJoint(&def));
    }
}

void TruckBody::setMotorSpeed(float speed)
{
    if (leftJoint)
        leftJoint->SetMotorSpeed(speed);
    if (rightJoint)
        rightJoint->SetMotorSpeed(speed);
}

float TruckBody::motorSpeed() const { return leftJoint ? leftJoint->GetMotorSpeed() : 0.0f; }

void TruckBody::stop()
{
    for (b2Body* part : {body, leftWheelBody, rightWheelBody}) {
        if (part && part->GetType() != b2_staticBody)
            part->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
}

void TruckBody::breakUp()
{
    if (!leftJoint)
        return;
    world.DestroyJoint(leftJoint);
    leftJoint = nullptr;
    world.DestroyJoint(rightJoint);
    rightJoint = nullptr;
}

float TruckBody::fullMass() const
{
    return body->GetMass() + leftWheelBody->GetMass() + rightWheelBody->GetMass();
}

engine::Vec2 TruckBody::position() const
{
    const b2Vec2 p = body->GetPosition();
    return {p.x * kPointsPerMetre, p.y * kPointsPerMetre};
}

} // namespace simulation
