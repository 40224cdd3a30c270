#include "simulation/AutoDriver.h"

#include "simulation/ObjectTypes.h"
#include "simulation/Simulation.h"
#include "simulation/TruckBody.h"
#include "world/WorldScale.h"

#include "engine/base/PortableMath.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace simulation {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Pitch control in the air: spin towards the landing slope, at most this fast (in units of
// the controls' full pitch).
constexpr float kAirGain = 3.0f;
constexpr float kMaxPitch = 2.0f;
constexpr float kMaxLandingSlope = 0.6f;
constexpr float kButtonDeadBand = 0.08f;
// Where past a pit's far edge (points) the landing slope is read.
constexpr float kFarSide = 48.0f;
// The flight is followed this far ahead (seconds) for where it comes down: the wheels hang
// about this far (points) below the chassis, and the landing slope is read from just above.
constexpr float kFlightStep = 1.0f / 30.0f;
constexpr int kFlightSteps = 90;
constexpr float kWheelsBelow = 30.0f;
constexpr float kSurfaceProbe = 24.0f;
constexpr float kFarAway = 1e9f;
// Obstacles are taken at a walking pace from this far ahead (metres) until the truck is
// past them: slowly they are pushed aside, met fast they fly into the chassis.
constexpr float kObstacleLookAhead = 10.0f;
constexpr float kObstacleBehind = 2.5f;
constexpr float kObstacleSpeed = 6.0f;
constexpr float kObstacleBelow = 4.0f;
// On the ground the pitch is left to the physics within this much of the hill's slope.
constexpr float kGroundGain = 1.0f;
constexpr float kGroundBand = 0.4f;
constexpr float kStuckSpeed = 0.4f;
constexpr int kStuckFrames = 90;
constexpr int kReverseFrames = 45;
constexpr int kMoreReverseFrames = 20;
constexpr int kMaxTries = 6;
// A pit this close ahead (metres) needs the run-up more than the obstacles need care.
constexpr float kPitLookAhead = 35.0f;

float normalised(float angle)
{
    angle = std::fmod(angle + kPi, 2.0f * kPi);
    if (angle < 0.0f)
        angle += 2.0f * kPi;
    return angle - kPi;
}

bool touchesSolidOutsideTheTruck(const b2Body* wheel)
{
    for (const b2ContactEdge* e = wheel->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
            continue;
        if (!isTruckPart(Simulation::objectTypeOf(e->other)))
            return true;
    }
    return false;
}

} // namespace

AutoDriver::AutoDriver(const Simulation& run) : run_(run)
{
    const TruckBody* truck = run.truck();
    if (!truck || !truck->leftWheelBody || !truck->leftWheelBody->GetFixtureList())
        return;
    pits_.survey(run.terrain());
    obstacles_.gather(run);
    wheelRadius_ = truck->wheelRadius;
}

DriverChoice AutoDriver::decide()
{
    const TruckBody* truck = run_.truck();
    if (!drivable() || run_.over() || truck->destroyed())
        return {};
    const bool onGround = wheelsOnSomething();
    float pitch = choosePitch(onGround);
    // The touch buttons spin at one rate only: small errors are left alone.
    if (run_.setup().steering == SteeringMode::Touch && std::fabs(pitch) < kButtonDeadBand)
        pitch = 0.0f;
    return {choosePedal(onGround), pitch};
}

bool AutoDriver::wheelsOnSomething() const
{
    const TruckBody* truck = run_.truck();
    return touchesSolidOutsideTheTruck(truck->leftWheelBody) || touchesSolidOutsideTheTruck(truck->rightWheelBody);
}

float AutoDriver::obstacleAhead(bool onGround)
{
    const engine::Vec2 truck = run_.truck()->position();
    const world::HillTerrain& terrain = run_.terrain();
    // On a module, one on the hill far below is not in the way; in the air the truck may
    // come down anywhere, so every one counts.
    const float truckLift = onGround ? truck.y - terrain.heightAt(truck.x) : 0.0f;
    const float x = truck.x / kPointsPerMetre;
    const ObstacleWindow::Range near = obstacles_.between(x - kObstacleBehind, x + kObstacleLookAhead);
    for (b2Body* const* it = near.begin; it != near.end; ++it) {
        const engine::Vec2 at((*it)->GetPosition().x * kPointsPerMetre, (*it)->GetPosition().y * kPointsPerMetre);
        if (truckLift - (at.y - terrain.heightAt(at.x)) <= kObstacleBelow * kPointsPerMetre)
            return (at.x - truck.x) / kPointsPerMetre;
    }
    return kFarAway;
}

Pedal AutoDriver::choosePedal(bool onGround)
{
    const float speed = run_.truck()->body->GetLinearVelocity().x;
    if (reverseFrames_ > 0) {
        --reverseFrames_;
        return Pedal::Brake;
    }
    // Stuck against something: back off and try again, further each time.
    stuckFrames_ = speed < kStuckSpeed ? stuckFrames_ + 1 : 0;
    if (stuckFrames_ > kStuckFrames) {
        stuckFrames_ = 0;
        tries_ = std::min(tries_ + 1, kMaxTries);
        reverseFrames_ = kReverseFrames + kMoreReverseFrames * tries_;
        return Pedal::Brake;
    }
    if (speed > 2.0f * kStuckSpeed && tries_ > 0 && stuckFrames_ == 0)
        tries_ = std::max(0, tries_ - 1);
    // Loose obstacles hit the chassis harder the faster the truck meets them.
    // Near loose obstacles the pedal is pulsed to hold the motor, and so the wheels, at a
    // walking pace; unless a pit is coming, which takes all the speed there is.
    if (obstacleAhead(onGround) < kObstacleLookAhead &&
        pits_.metresAhead(run_.truck()->position().x, kPitLookAhead) >= kPitLookAhead) {
        const float wheelSpeed = kObstacleSpeed / wheelRadius_;
        return run_.motorSpeed() > -wheelSpeed ? Pedal::Accelerate : Pedal::None;
    }
    return Pedal::Accelerate;
}

engine::Vec2 AutoDriver::landingPoint() const
{
    const b2Body* chassis = run_.truck()->body;
    engine::Vec2 p(chassis->GetPosition().x * kPointsPerMetre, chassis->GetPosition().y * kPointsPerMetre);
    engine::Vec2 v(chassis->GetLinearVelocity().x * kPointsPerMetre, chassis->GetLinearVelocity().y * kPointsPerMetre);
    const engine::Vec2 g(0.0f, run_.world().GetGravity().y * kPointsPerMetre);
    for (int i = 0; i < kFlightSteps; ++i) {
        if (p.y - kWheelsBelow <= run_.fairPlacement().surfaceBelow(p))
            break;
        v += g * kFlightStep;
        p += v * kFlightStep;
    }
    return p;
}

float AutoDriver::choosePitch(bool onGround) const
{
    const b2Body* chassis = run_.truck()->body;
    const world::HillTerrain& terrain = run_.terrain();
    const float angle = normalised(chassis->GetAngle());
    if (!onGround) {
        // Aim to land parallel to the ground where the flight comes down; over a pit, on
        // its far side.
        const engine::Vec2 landing = landingPoint();
        float x = landing.x;
        if (const Pit* pit = pits_.under(x))
            x = pit->to + kFarSide;
        const float lift = landing.y + kSurfaceProbe;
        const world::FairPlacement& ground = run_.fairPlacement();
        const float rise = ground.surfaceBelow({x + 32.0f, lift}) - ground.surfaceBelow({x - 32.0f, lift});
        const float slope = std::clamp(engine::portableAtan2(rise, 64.0f), -kMaxLandingSlope, kMaxLandingSlope);
        return std::clamp(-kAirGain * (angle - slope), -kMaxPitch, kMaxPitch);
    }
    // Well off the hill's slope (a wheel on a stone, a bump): ease it back.
    const float x = chassis->GetPosition().x * kPointsPerMetre;
    const float rise = terrain.heightAt(x + 48.0f) - terrain.heightAt(x - 48.0f);
    const float error = angle - engine::portableAtan2(rise, 96.0f);
    if (std::fabs(error) > kGroundBand)
        return std::clamp(-kGroundGain * error, -kMaxPitch, kMaxPitch);
    return 0.0f;
}

StepControls ChoiceControls::controlsFor(const DriverChoice& choice, bool touchSteering)
{
    StepControls controls;
    controls.brake = choice.pedal == Pedal::Brake;
    controls.accel = choice.pedal == Pedal::Accelerate;
    const bool changed = choice.pedal != pedal_;
    pedal_ = choice.pedal;
    if (touchSteering) {
        // Any change of the buttons held is a response; rotation buttons know one rate.
        controls.pressed = changed;
        controls.pitch = choice.pitch > 0.0f   ? static_cast<std::int16_t>(StepControls::kPitchUnit)
                         : choice.pitch < 0.0f ? static_cast<std::int16_t>(-StepControls::kPitchUnit)
                                               : std::int16_t{0};
    } else {
        // A new pedal is a finger put down; the pitch goes as a tilt reading.
        controls.pressed = changed && choice.pedal != Pedal::None;
        controls.pitch = quantisePitch(choice.pitch);
    }
    return controls;
}

} // namespace simulation
