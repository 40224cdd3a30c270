/*
 * Assembles the truck from Box2D parts and drives it through the motors of its two wheel joints.
 * The constructor places the chassis first, sets the wheels relative to it and then joins them,
 * with the motors at rest. After breakUp() the three bodies live on separately and the null joints
 * turn the motor calls into no-ops.
 */
#include "simulation/TruckBody.h"

#include "simulation/PhysicsConstants.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <cstdio>
#include <utility>

namespace simulation {

namespace {

b2Vec2 vec(PhysicsPoint p) { return {p.x, p.y}; }

// Keeps only a pointer to the shape, so the fixture must be created while that shape is alive.
b2FixtureDef truckFixture(const b2Shape* shape, float density)
{
    b2FixtureDef def;
    def.shape = shape;
    def.density = density;
    def.friction = kPhysics.truckFriction;
    def.restitution = 0.0f;
    def.isSensor = false;
    def.filter.categoryBits = static_cast<std::uint16_t>(kPhysics.truckCategory);
    def.filter.maskBits = 0xFFFF;
    // All truck parts share one group; when it is non-zero, its sign decides whether they collide
    // with each other.
    def.filter.groupIndex = static_cast<std::int16_t>(kPhysics.truckGroup);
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
    // Model 3 gives "truck4.png"; a model out of range falls back to the plain name.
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
    for (const ChassisPart* part : {&kPhysics.cab, &kPhysics.bed}) {
        b2Vec2 vertices[6];
        for (int i = 0; i < part->outline.count; ++i)
            vertices[i] = vec(part->outline.vertices[i]);
        b2PolygonShape shape;
        shape.Set(vertices, part->outline.count);
        shape.m_radius = kPhysics.chassisSkin;
        const b2FixtureDef fixture = truckFixture(&shape, part->density);
        body->CreateFixture(&fixture);
    }
    auto wheel = [&](PhysicsPoint offset, int data) {
        // The offset is in the chassis' own frame, so the chassis has to be in place already.
        b2Body* w = dynamicBody(world, body->GetWorldPoint(b2Vec2(offset.x, offset.y)), data);
        b2CircleShape circle;
        circle.m_radius = wheelRadius;
        const b2FixtureDef fixture = truckFixture(&circle, kPhysics.wheelDensity);
        w->CreateFixture(&fixture);
        return w;
    };
    leftWheelBody = wheel(kPhysics.leftWheelOffset, userData[1]);
    rightWheelBody = wheel(kPhysics.rightWheelOffset, userData[2]);

    const b2Vec2 axis(0.0f, 1.0f);
    for (auto [w, joint] : {std::pair{leftWheelBody, &leftJoint}, std::pair{rightWheelBody, &rightJoint}}) {
        b2WheelJointDef def;
        // Sets bodyA and bodyB, which b2LinearStiffness needs below to work out the masses on the
        // spring.
        def.Initialize(body, w, w->GetPosition(), axis);
        def.enableMotor = true;
        def.maxMotorTorque = kPhysics.maxMotorTorque;
        // An enabled motor at speed 0 resists turning, up to the maximum torque.
        def.motorSpeed = 0.0f;
        // Box2D 2.4 takes a spring as stiffness and damping; the truck is tuned by frequency
        // and damping ratio.
        b2LinearStiffness(def.stiffness, def.damping, kPhysics.suspensionHz, kPhysics.suspensionDamping, def.bodyA,
                          def.bodyB);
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

// The left joint speaks for both, since setMotorSpeed gives them the same speed.
float TruckBody::motorSpeed() const { return leftJoint ? leftJoint->GetMotorSpeed() : 0.0f; }

// Clears linear velocity only; spin and motor speed stay as they were.
void TruckBody::stop()
{
    for (b2Body* part : {body, leftWheelBody, rightWheelBody}) {
        if (part && part->GetType() != b2_staticBody)
            part->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
}

// Both joints go together, so testing the left one is enough and a second call does nothing. Box2D
// does not allow joints to be destroyed from its callbacks, so call this between steps.
void TruckBody::breakUp()
{
    if (!leftJoint)
        return;
    world.DestroyJoint(leftJoint);
    leftJoint = nullptr;
    world.DestroyJoint(rightJoint);
    rightJoint = nullptr;
}

float TruckBody::fullMass() const { return body->GetMass() + leftWheelBody->GetMass() + rightWheelBody->GetMass(); }

engine::Vec2 TruckBody::position() const
{
    const b2Vec2 p = body->GetPosition();
    return {p.x * kPointsPerMetre, p.y * kPointsPerMetre};
}

} // namespace simulation
