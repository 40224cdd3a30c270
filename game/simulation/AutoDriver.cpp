#include "simulation/AutoDriver.h"

#include "simulation/ObjectTypes.h"
#include "simulation/Simulation.h"
#include "simulation/TruckBody.h"
#include "world/WorldScale.h"

#include "engine/base/PortableMath.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <iterator>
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
// Obstacles are taken at a walking pace until the truck is past them: slowly they are pushed
// aside, met fast they fly into the chassis. Braking for one starts where this deceleration
// (m/s^2) brings the truck to the pace at its front wheel; they are looked for this far ahead
// (metres), where the truck at top speed starts braking.
constexpr float kSlowing = 4.0f;
constexpr float kTopSpeed = 14.0f;
constexpr float kObstacleLookAhead = 20.0f;
constexpr float kObstacleBehind = 2.5f;
constexpr float kObstacleBelow = 4.0f;
// Faster than the pace by this much (m/s), the truck brakes.
constexpr float kSpeedBand = 1.0f;
// A drum or log is taller than the gap under the middle of the chassis: the nose is lifted
// from when the front wheel comes within this much of one (metres) until the rear wheel is
// over it, so the front wheel passes above and only the rear wheel climbs it. On the ground
// the spin asked for is mostly taken up by the springs, so it asks for a steep nose (radians
// over the slope) and hard (the habits' aim and gain); lower, drums still caught the middle
// of the chassis.
constexpr float kWheelieLead = 1.0f;
// The chassis rides this high (metres) over the ground at most while the wheels bounce.
constexpr float kNearGround = 2.0f;
// On the ground the pitch is left to the physics within this much of the hill's slope.
constexpr float kGroundGain = 1.0f;
constexpr float kGroundBand = 0.4f;
// Less headway than this (metres) in kStuckFrames is being stuck.
constexpr float kProgress = 0.5f;
constexpr int kStuckFrames = 90;
constexpr int kReverseFrames = 45;
constexpr int kMoreReverseFrames = 20;
// How far (metres) it backs off at most, the first time and more each time.
constexpr float kBackOff = 1.5f;
constexpr float kMoreBackOff = 1.0f;
constexpr float kBackingSpeed = 3.0f;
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

struct AutoDriver::Habits {
    // Obstacles are met at this pace (m/s); none for a driver that does not slow for them.
    float obstacleSpeed;
    // The nose goes up this long (seconds at the truck's speed) before the front wheel
    // reaches one, and stays up until it is this far (metres) behind the rear wheel.
    float wheelieLeadTime;
    float wheelieTrail;
    // The nose's aim (radians over the slope) while one is under the truck, and how hard.
    float wheelieAngle;
    float wheelieMaxAngle;
    float wheelieGain;
    // Stands still instead of driving on.
    bool holdsStill;
    // The landing slope aimed for, raised by this much (radians).
    float landingLift;
    // A hand tips the phone some fifteen times a second, not sixty: the pitch is chosen
    // every this many steps and held in between (which also keeps a tilt replay small).
    int pitchEvery;
};

namespace {

constexpr float kNoSlowing = 1e9f;

// One row per Approach, in its order.
// clang-format off
constexpr AutoDriver::Habits kHabits[] = {
    //  pace       lead  trail  aim    max    gain  still  land  pitch
    {6.0f,        0.5f, 0.5f,  0.9f,  1.1f,  10.0f, false, 0.0f,  4}, // reactive
    {3.0f,        0.8f, 1.0f,  0.9f,  1.1f,  10.0f, false, 0.0f,  4}, // cautious
    {kNoSlowing,  0.5f, 0.5f,  0.9f,  1.1f,  10.0f, false, 0.0f,  4}, // brisk
    {6.0f,        0.5f, 0.5f,  0.9f,  1.1f,  10.0f, true,  0.0f,  4}, // wait
    {6.0f,        0.5f, 0.5f, -0.2f, -0.2f,   3.0f, false, 0.0f,  4}, // nose down
    {6.0f,        0.5f, 0.5f,  0.9f,  1.1f,  10.0f, false, 0.25f, 4}, // steep landing
    {6.0f,        0.5f, 0.5f,  0.9f,  1.1f,  10.0f, false, 0.0f,  1}, // quick hands
};
// clang-format on
static_assert(std::size(kHabits) == kApproachCount);

// Below this speed (m/s) a truck holding still lets go of the brake.
constexpr float kStill = 0.3f;

} // namespace

AutoDriver::AutoDriver(const Simulation& run, const DriverPlan& plan) : run_(run), plan_(plan)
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
    const Habits& habits = kHabits[static_cast<int>(plan_.approachAt(run_.steps()))];
    const bool onGround = wheelsOnSomething();
    const ObstaclesNear near = obstaclesNear(onGround, habits);
    if (pitchSteps_++ % habits.pitchEvery == 0) {
        heldPitch_ = choosePitch(onGround, near, habits);
        // The touch buttons spin at one rate only: small errors are left alone.
        if (run_.setup().steering == SteeringMode::Touch && std::fabs(heldPitch_) < kButtonDeadBand)
            heldPitch_ = 0.0f;
    }
    return {choosePedal(near, habits), heldPitch_};
}

bool AutoDriver::wheelsOnSomething() const
{
    const TruckBody* truck = run_.truck();
    return touchesSolidOutsideTheTruck(truck->leftWheelBody) || touchesSolidOutsideTheTruck(truck->rightWheelBody);
}

AutoDriver::ObstaclesNear AutoDriver::obstaclesNear(bool onGround, const Habits& habits)
{
    const engine::Vec2 truck = run_.truck()->position();
    const world::HillTerrain& terrain = run_.terrain();
    // On a module, one on the hill far below is not in the way; in the air the truck may
    // come down anywhere, so every one counts.
    const float truckLift = onGround ? truck.y - terrain.heightAt(truck.x) : 0.0f;
    const float x = truck.x / kPointsPerMetre;
    const float rearWheel = run_.truck()->leftWheelBody->GetPosition().x;
    const float frontWheel = run_.truck()->rightWheelBody->GetPosition().x;
    ObstaclesNear found;
    const ObstacleWindow::Range near = obstacles_.between(x - kObstacleBehind, x + kObstacleLookAhead);
    for (b2Body* const* it = near.begin; it != near.end; ++it) {
        const engine::Vec2 at((*it)->GetPosition().x * kPointsPerMetre, (*it)->GetPosition().y * kPointsPerMetre);
        if (truckLift - (at.y - terrain.heightAt(at.x)) > kObstacleBelow * kPointsPerMetre)
            continue;
        const float metres = at.x / kPointsPerMetre;
        const float lead = std::fmax(kWheelieLead, run_.truck()->body->GetLinearVelocity().x * habits.wheelieLeadTime);
        if (metres < frontWheel + lead && metres > rearWheel - habits.wheelieTrail)
            found.underTruck = true;
        // Slow enough to brake down to the pace by the time the front wheel gets there.
        const float gap = std::fmax(0.0f, metres - frontWheel);
        const float pace = habits.obstacleSpeed;
        found.speedLimit = std::fmin(found.speedLimit, std::sqrt(pace * pace + 2.0f * kSlowing * gap));
    }
    return found;
}

Pedal AutoDriver::choosePedal(const ObstaclesNear& near, const Habits& habits)
{
    const float speed = run_.truck()->body->GetLinearVelocity().x;
    const float x = run_.truck()->body->GetPosition().x;
    if (habits.holdsStill) {
        // Waiting is not being stuck.
        progressX_ = x;
        stuckFrames_ = 0;
        return speed > kStill ? Pedal::Brake : Pedal::None;
    }
    if (reverseFrames_ > 0) {
        --reverseFrames_;
        // Backing off gently: fast, it would run back into what it came over.
        if (x > reverseTo_)
            return speed > -kBackingSpeed ? Pedal::Brake : Pedal::None;
        reverseFrames_ = 0;
        progressX_ = x;
    }
    // Stuck against something (still, or rocking on the spot): back off and try again,
    // further each time.
    if (x > progressX_ + kProgress) {
        progressX_ = x;
        stuckFrames_ = 0;
        if (tries_ > 0 && ++freeFrames_ > kStuckFrames) {
            tries_ = std::max(0, tries_ - 1);
            freeFrames_ = 0;
        }
    } else if (++stuckFrames_ > kStuckFrames) {
        stuckFrames_ = 0;
        freeFrames_ = 0;
        progressX_ = x;
        tries_ = std::min(tries_ + 1, kMaxTries);
        reverseFrames_ = kReverseFrames + kMoreReverseFrames * tries_;
        reverseTo_ = x - kBackOff - kMoreBackOff * static_cast<float>(tries_);
        return Pedal::Brake;
    }
    // Loose obstacles hit the chassis harder the faster the truck meets them.
    // Near loose obstacles the pedal is pulsed to hold the motor, and so the wheels, at a
    // walking pace; unless a pit is coming, which takes all the speed there is.
    if (near.speedLimit < kTopSpeed && pits_.metresAhead(run_.truck()->position().x, kPitLookAhead) >= kPitLookAhead) {
        if (speed > near.speedLimit + kSpeedBand)
            return Pedal::Brake;
        const float wheelSpeed = near.speedLimit / wheelRadius_;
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

float AutoDriver::choosePitch(bool onGround, const ObstaclesNear& near, const Habits& habits) const
{
    const b2Body* chassis = run_.truck()->body;
    const world::HillTerrain& terrain = run_.terrain();
    const float angle = normalised(chassis->GetAngle());
    const engine::Vec2 at(chassis->GetPosition().x * kPointsPerMetre, chassis->GetPosition().y * kPointsPerMetre);
    const float x = at.x;
    const float rise = terrain.heightAt(x + 48.0f) - terrain.heightAt(x - 48.0f);
    const float slope = engine::portableAtan2(rise, 96.0f);
    const bool nearGround = at.y - run_.fairPlacement().surfaceBelow(at) < kNearGround * kPointsPerMetre;
    if (near.underTruck && (onGround || nearGround)) {
        // Higher is better until the truck would tip over backwards.
        const float low = slope + habits.wheelieAngle - angle;
        const float high = slope + habits.wheelieMaxAngle - angle;
        const float error = low > 0.0f ? low : (high < 0.0f ? high : 0.0f);
        return std::clamp(habits.wheelieGain * error, -kMaxPitch, kMaxPitch);
    }
    if (!onGround) {
        // Aim to land parallel to the ground where the flight comes down; over a pit, on
        // its far side.
        const engine::Vec2 landing = landingPoint();
        float landX = landing.x;
        if (const Pit* pit = pits_.under(landX))
            landX = pit->to + kFarSide;
        const float lift = landing.y + kSurfaceProbe;
        const world::FairPlacement& ground = run_.fairPlacement();
        const float landRise = ground.surfaceBelow({landX + 32.0f, lift}) - ground.surfaceBelow({landX - 32.0f, lift});
        const float landSlope =
            std::clamp(engine::portableAtan2(landRise, 64.0f), -kMaxLandingSlope, kMaxLandingSlope) +
            habits.landingLift;
        return std::clamp(-kAirGain * (angle - landSlope), -kMaxPitch, kMaxPitch);
    }
    // Well off the hill's slope (a wheel on a stone, a bump): ease it back.
    const float error = angle - slope;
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
        controls.pitch = choice.pitch == 0.0f ? std::int16_t{0} : tilt_.pitchOf(TiltQuantiser::readingOf(choice.pitch));
    }
    return controls;
}

} // namespace simulation
