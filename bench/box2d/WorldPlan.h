#pragma once

// A Box2D world as plain data, so that two builds of Box2D can each make the very same
// world: the benchmark takes one from the game and hands it to both. Only what the game's
// worlds use (circles, polygons, edges; wheel joints) is carried.

#include <cstdint>

namespace benchplan {

struct Body {
    int type = 0; // b2BodyType
    float x = 0, y = 0, angle = 0;
    float vx = 0, vy = 0, spin = 0;
    float linearDamping = 0, angularDamping = 0, gravityScale = 1;
    bool fixedRotation = false, bullet = false, awake = true, allowSleep = true;
};

enum class ShapeKind : int { Circle, Edge, Polygon };

struct Fixture {
    int body = 0;
    ShapeKind kind = ShapeKind::Circle;
    float density = 0, friction = 0, restitution = 0;
    bool sensor = false;
    std::uint16_t category = 1, mask = 0xffff;
    std::int16_t group = 0;
    float radius = 0;
    // Circle: its centre in points[0]. Edge: vertex0, 1, 2, 3 and oneSided. Polygon: count points.
    int count = 0;
    float points[8][2] = {};
    bool oneSided = false;
};

struct WheelJoint {
    int bodyA = 0, bodyB = 0;
    float anchorA[2] = {}, anchorB[2] = {}, axisA[2] = {};
    bool collideConnected = false;
    bool enableMotor = false, enableLimit = false;
    float motorSpeed = 0, maxMotorTorque = 0, stiffness = 0, damping = 0, lower = 0, upper = 0;
};

struct World {
    float gravity[2] = {};
    const Body* bodies = nullptr;
    int bodyCount = 0;
    const Fixture* fixtures = nullptr;
    int fixtureCount = 0;
    const WheelJoint* joints = nullptr;
    int jointCount = 0;
};

// What each stepping library exports (C names, so that dlsym finds them).
using CreateFn = void* (*)(const World*);
using StepFn = void (*)(void*, int steps);
using FingerprintFn = double (*)(void*);
using DestroyFn = void (*)(void*);

} // namespace benchplan
