#pragma once

#include "engine/base/Geometry.h"

class b2Body;
class b2WheelJoint;
class b2World;

namespace simulation {

// The truck's physics: a chassis body, two wheel bodies and two motorised wheel joints with
// spring suspension. Breaking up takes both joints away for good. Views draw it; nothing
// here knows of them.
class TruckBody {
public:
    // Builds chassis, wheels and joints in that order; position in points. wheelRadius in
    // metres.
    TruckBody(b2World& world, engine::Vec2 position, float wheelRadius, int userData[3]);
    TruckBody(const TruckBody&) = delete;
    TruckBody& operator=(const TruckBody&) = delete;

    void setMotorSpeed(float speed);
    float motorSpeed() const;
    // Stands every part still (after a pass, at the wall).
    void stop();
    // Takes the wheels off.
    void breakUp();
    bool destroyed() const { return leftJoint == nullptr; }
    float fullMass() const;
    // The chassis position in points.
    engine::Vec2 position() const;

    b2World& world;
    b2Body* body = nullptr; // the chassis
    b2Body* leftWheelBody = nullptr;
    b2Body* rightWheelBody = nullptr;
    b2WheelJoint* leftJoint = nullptr;
    b2WheelJoint* rightJoint = nullptr;
    float wheelRadius = 0.0f;
    // Marked by the damage rule; the next step breaks the truck up.
    bool broken = false;
};

constexpr int kTruckModelCount = 16;
// A model index from the profile, 0 for one out of range.
constexpr int validTruckModel(int model) { return model >= 0 && model < kTruckModelCount ? model : 0; }
// "truck.png", "truck2.png" ... "truck16.png" for model 0..15; the same pattern for the wheels.
void truckModelImage(char (&out)[32], const char* stem, int model);

} // namespace simulation
