#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>

namespace simulation {

enum class Outcome : std::uint8_t { Running, Passed, Wrecked, TimedOut };

// What hit what, for the sounds the view plays (it decides how often they are heard).
enum class HitKind : std::uint8_t {
    Chassis,   // the chassis struck the ground or an obstacle and took damage
    LeftWheel, // a wheel landed hard
    RightWheel,
};

struct PickupEvent {
    int object = 0;         // index into Simulation::objects()
    engine::Vec2 position;  // points, where the pickup was
    std::int32_t score = 0; // what it added
    std::int32_t coins = 0;
};

// Told what happens in a run, during Simulation::step. The simulation's figures are already
// updated when an event arrives.
class SimulationListener {
public:
    virtual ~SimulationListener() = default;
    virtual void onPickup(const PickupEvent& event) { (void)event; }
    virtual void onHit(HitKind kind) { (void)kind; }
    // A slow truck was kicked off; onSpray follows when its rear wheel is on snow.
    virtual void onKick() {}
    virtual void onSpray() {}
    virtual void onBrake() {}
    // The clock lost a second.
    virtual void onSecond() {}
    // The truck broke up (its wheels come off); the run ends wrecked on the next step.
    virtual void onBreakUp() {}
    // The truck crossed the finish; onPass follows, or onWreck for a wrecked truck.
    virtual void onFinishLine() {}
    // The ends of a run: exactly one of these, once.
    virtual void onPass() {}
    virtual void onWreck() {}
    virtual void onTimeOut() {}
};

} // namespace simulation
