#pragma once

#include "simulation/ObjectTypes.h"

#include <array>
#include <bit>
#include <cstdint>
#include <numbers>

namespace simulation {

struct PhysicsPoint {
    float x;
    float y;
};

struct Material {
    float density;
    float friction;
    float restitution;
};

// A convex outline in metres about the body's origin.
struct BodyOutline {
    PhysicsPoint vertices[6];
    std::int32_t count;
};

struct ChassisPart {
    BodyOutline outline;
    float density;
};

struct PickupValue {
    std::int32_t type; // ObjectType
    std::int32_t score;
    std::int32_t coins;
};

// Every figure of the physics and of the rules that decides how a run plays out. The
// simulation builds and steps from these alone, and a replay's content hash covers them
// word for word, so that a run recorded against other values is refused instead of played
// wrong. Only 4- and 8-byte fields in an order that leaves no padding: the hash reads the
// struct's words (kPhysicsWords below fails to compile if a gap creeps in). Flags are int32.
struct PhysicsConstants {
    // One full pitch of the controls, in rad/s, and the share of it the chassis is spun by.
    double fullPitch;
    double spinShare;
    // Each step the motor speed keeps this much of itself.
    double motorDecay;

    std::int32_t stepsPerSecond;
    std::int32_t velocityIterations;
    std::int32_t positionIterations;
    std::int32_t allowSleeping;
    std::int32_t continuousPhysics;
    PhysicsPoint gravity; // m/s^2

    // Every level's outline is stretched by this; the walls are twenty design heights tall.
    PhysicsPoint hillScale;
    float designHeight;
    float groundFriction;
    float wallFriction;
    // The truck starts this share of the screen width in and this many points above the
    // first hill point.
    float truckStartShare;
    float truckStartLift;

    Material stone;
    Material drum;
    Material log;
    Material pickup;
    float stoneSkin;
    // Drums of this kind and above stand (boxes); those below lie and roll.
    std::int32_t firstStandingDrum;
    // Fixed in metres, whatever the stone image's size.
    BodyOutline stoneOutlines[8];

    ChassisPart cab;
    ChassisPart bed;
    float chassisSkin;
    float truckFriction;
    float wheelDensity;
    // Chassis and wheels share a negative group, so no part of the truck hits another.
    std::int32_t truckCategory;
    std::int32_t truckGroup;
    PhysicsPoint leftWheelOffset; // metres from the chassis origin
    PhysicsPoint rightWheelOffset;
    float suspensionHz;
    float suspensionDamping;
    float maxMotorTorque;
    // The wheel motors turn at most four turns a second either way; a held pedal pushes
    // the speed by one step a step.
    float maxMotorSpeed;
    float motorSpeedStep;

    float damagePerImpulse;
    // Below this horizontal speed (m/s) a pedal going down kicks the truck.
    float kickSpeedLimit;
    // After the end an intact truck keeps this share of its speed each step.
    float coastShare;
    // Pickups taken in one step at most.
    std::int32_t pickListSize;
    PickupValue pickups[2];
};

inline constexpr PhysicsConstants kPhysics{
    .fullPitch = 0.5 * std::numbers::pi,
    .spinShare = 0.4,
    .motorDecay = 0.98,
    .stepsPerSecond = 60,
    .velocityIterations = 3,
    .positionIterations = 2,
    .allowSleeping = 1,
    .continuousPhysics = 1,
    .gravity = {0.0f, -15.0f},
    .hillScale = {2.0f, 1.5f},
    .designHeight = 320.0f,
    .groundFriction = 1.0f,
    .wallFriction = 0.2f,
    .truckStartShare = 0.25f,
    .truckStartLift = 80.0f,
    .stone = {20.0f, 0.8f, 0.2f},
    .drum = {25.0f, 1.0f, 0.6f},
    .log = {20.0f, 1.0f, 0.1f},
    .pickup = {1.0f, 0.2f, 0.0f},
    .stoneSkin = 0.01f,
    .firstStandingDrum = 5,
    .stoneOutlines =
        {
            {{{-0.146875f, 0.225f},
              {-0.275f, 0.05f},
              {-0.090625f, -0.225f},
              {0.225f, -0.203125f},
              {0.26875f, 0.165625f}},
             5},
            {{{-0.271875f, 0.13125f}, {-0.265625f, -0.109375f}, {0.265625f, -0.084375f}, {0.209375f, 0.13125f}}, 4},
            {{{-0.146875f, 0.25f},
              {-0.28125f, 0.06875f},
              {-0.09375f, -0.21875f},
              {0.225f, -0.234375f},
              {0.225f, 0.13125f}},
             5},
            {{{-0.26875f, 0.071875f},
              {-0.26875f, -0.09375f},
              {-0.10625f, -0.171875f},
              {0.25f, -0.115625f},
              {0.234375f, 0.153125f},
              {-0.090625f, 0.14375f}},
             6},
            {{{-0.16875f, 0.15f},
              {-0.275f, -0.015625f},
              {-0.25625f, -0.165625f},
              {0.26875f, -0.159375f},
              {0.25625f, 0.09375f},
              {0.11875f, 0.165625f}},
             6},
            {{{-0.171875f, 0.146875f},
              {-0.265625f, -0.00625f},
              {-0.265625f, -0.14375f},
              {0.2625f, -0.121875f},
              {0.175f, 0.178125f}},
             5},
            {{{-0.125f, 0.10625f},
              {-0.246875f, 0.034375f},
              {-0.2625f, -0.11875f},
              {0.278125f, -0.11875f},
              {0.225f, 0.1125f}},
             5},
            {{{-0.13125f, 0.13125f},
              {-0.25f, 0.015625f},
              {-0.275f, -0.115625f},
              {0.26875f, -0.115625f},
              {0.228125f, 0.13125f}},
             5},
        },
    .cab = {{{{-1.30625f, 0.909375f}, {-1.55625f, 0.253125f}, {0.30625f, 0.2625f}, {0.06875f, 0.95f}}, 4}, 0.1f},
    .bed = {{{{-1.540625f, 0.246875f},
              {-1.55f, -0.33125f},
              {-0.515625f, -0.53125f},
              {0.421875f, -0.521875f},
              {1.54375f, -0.303125f},
              {1.403125f, 0.246875f}},
             6},
            2.0f},
    .chassisSkin = 0.01f,
    .truckFriction = 1.0f,
    .wheelDensity = 5.0f,
    .truckCategory = 2,
    .truckGroup = -1,
    .leftWheelOffset = {-1.125f, -0.625f},
    .rightWheelOffset = {1.125f, -0.625f},
    .suspensionHz = 8.0f,
    .suspensionDamping = 0.7f,
    .maxMotorTorque = 150.0f,
    .maxMotorSpeed = 25.132742f,
    .motorSpeedStep = 0.65f,
    .damagePerImpulse = 12.0f,
    .kickSpeedLimit = 2.0f,
    .coastShare = 0.5f,
    .pickListSize = 6,
    .pickups = {{kSmallPickup, 25, 10}, {kLargePickup, 50, 20}},
};

using PhysicsWords = std::array<std::uint32_t, sizeof(PhysicsConstants) / sizeof(std::uint32_t)>;
// The constants as the words a hash reads; evaluated here so that padding (whose bytes are
// not values) is a compile error rather than a hash of whatever the stack held.
inline constexpr PhysicsWords kPhysicsWords = std::bit_cast<PhysicsWords>(kPhysics);

} // namespace simulation
