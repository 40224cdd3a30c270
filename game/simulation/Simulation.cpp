#include "simulation/Simulation.h"

#include "simulation/ContactListener.h"
#include "simulation/DressingRandom.h"
#include "simulation/MotorSpeed.h"
#include "simulation/ObjectTypes.h"
#include "simulation/TruckBody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

// One step of a run: the end tests, the controls, the contact rules on what the last step
// recorded (damage, landings, pickups), the motors, the physics, the clock.
namespace simulation {

namespace {

// A wheel landing harder than this is heard.
constexpr float kLandingImpulse = 20.0f;

const PickupValue* valueOf(int type)
{
    for (const PickupValue& v : kPhysics.pickups) {
        if (v.type == type)
            return &v;
    }
    return nullptr;
}

} // namespace

void Simulation::step(const StepControls& controls)
{
    ++steps_;
    if (!runEndTests()) {
        // Once the run is over the player's input no longer counts.
        if (!over())
            applyControls(controls);
        handleCollision();
        motorSpeed_ = nextMotorSpeed(motorSpeed_, brakeHeld_, accelHeld_);
        if (truck_)
            truck_->setMotorSpeed(motorSpeed_);
        slowDownAfterPass();
        world_->Step(kStep, kPhysics.velocityIterations, kPhysics.positionIterations);
        // Falling below the world or marked broken wrecks the truck for good.
        if (truck_ && !truck_->destroyed() && (truck_->position().y < 0.0f || truck_->broken)) {
            truck_->broken = false;
            truck_->breakUp();
            if (listener_)
                listener_->onBreakUp();
        }
    }
    clockIt();
}

void Simulation::clockIt()
{
    if (over() || steps_ % kStepsPerSecond != 0 || timeLeft_ <= 0)
        return;
    --timeLeft_;
    if (listener_)
        listener_->onSecond();
    // The run ends with the step that empties the clock, not one step later, so that a
    // timed-out run lasts its limit exactly: the end tests see what the next step's would,
    // and a truck that crossed the line in this step still passes.
    if (timeLeft_ == 0)
        runEndTests();
}

bool Simulation::runEndTests()
{
    if (over() || !truck_)
        return false;
    if (truck_->position().x > levelWidth() - truckSize_.width) {
        motorSpeed_ = 0.0f;
        truck_->setMotorSpeed(0.0f);
        if (listener_)
            listener_->onFinishLine();
        if (truck_->destroyed()) {
            end(Outcome::Wrecked);
            return true;
        }
        const std::int32_t protectionLeft = setup_.protection - damage_;
        if (protectionLeft > 0)
            score_ += 2 * protectionLeft;
        score_ += 3 * timeLeft_;
        end(Outcome::Passed);
    } else if (timeLeft_ <= 0) {
        end(Outcome::TimedOut);
    } else if (truck_->destroyed()) {
        end(Outcome::Wrecked);
    } else {
        return false;
    }
    return true;
}

bool Simulation::atRest() const
{
    for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody || !body->IsAwake())
            continue;
        const b2Vec2 v = body->GetLinearVelocity();
        const float w = body->GetAngularVelocity();
        if (b2Dot(v, v) > b2_linearSleepTolerance * b2_linearSleepTolerance ||
            w * w > b2_angularSleepTolerance * b2_angularSleepTolerance)
            return false;
    }
    return true;
}

void Simulation::end(Outcome outcome)
{
    outcome_ = outcome;
    if (outcome == Outcome::Wrecked)
        score_ = 0;
    // The pedals let go and the motors hold the wheels, so the truck brakes to rest rather
    // than driving on into the end wall behind the result.
    brakeHeld_ = accelHeld_ = false;
    motorSpeed_ = 0.0f;
    if (truck_)
        truck_->setMotorSpeed(0.0f);
    if (!listener_)
        return;
    switch (outcome) {
    case Outcome::Passed:
        listener_->onPass();
        break;
    case Outcome::Wrecked:
        listener_->onWreck();
        break;
    case Outcome::TimedOut:
        listener_->onTimeOut();
        break;
    case Outcome::Running:
        break;
    }
}

void Simulation::applyControls(const StepControls& controls)
{
    if (!truck_)
        return;
    rotateTruck(static_cast<float>(controls.pitch * (kPhysics.fullPitch / StepControls::kPitchUnit)));
    brakeHeld_ = controls.brake;
    accelHeld_ = controls.accel;
    if (controls.pressed && !truck_->destroyed())
        driveResponse();
}

void Simulation::rotateTruck(float a)
{
    if (a == 0.0f || truck_->destroyed())
        return;
    b2Body* chassis = truck_->body;
    chassis->SetAngularVelocity(0.0f);
    // GetInertia is about the body origin, which is what the spin is tuned against.
    const float spin = a * chassis->GetInertia();
    chassis->ApplyAngularImpulse(static_cast<float>(spin * kPhysics.spinShare), true);
}

void Simulation::driveResponse()
{
    b2Body* chassis = truck_->body;
    const float v = chassis->GetLinearVelocity().x;
    const float m = truck_->fullMass();
    const bool slow = std::fabs(v) < kPhysics.kickSpeedLimit;
    if (brakeHeld_ && motorSpeed_ >= 0.0f && slow) {
        const float s = accelHeld_ ? 1.0f : -1.0f;
        chassis->ApplyLinearImpulse(b2Vec2(s * m, 0.0f), chassis->GetWorldCenter(), true);
        if (listener_)
            listener_->onKick();
    }
    if (accelHeld_ && motorSpeed_ <= 0.0f && slow) {
        chassis->ApplyLinearImpulse(b2Vec2(m, 0.0f), chassis->GetWorldCenter(), true);
        const bool rearOnSnow =
            (hillBody_ && touches(hillBody_, kLeftWheel)) || (moduleBody_ && touches(moduleBody_, kLeftWheel));
        if (listener_) {
            listener_->onKick();
            if (rearOnSnow)
                listener_->onSpray();
        }
    }
    if (((brakeHeld_ && motorSpeed_ < 0.0f) || (accelHeld_ && motorSpeed_ > 0.0f)) && listener_)
        listener_->onBrake();
}

void Simulation::setTruckDamage(float impulse)
{
    const float total = static_cast<float>(damage_) + impulse / truck_->fullMass() * kPhysics.damagePerImpulse;
    // Truncated together with the running total: a small knock never adds up. Saturated so
    // that an absurd impulse cannot overflow the counter.
    constexpr float kMax = static_cast<float>(std::numeric_limits<std::int32_t>::max() / 2);
    damage_ = static_cast<std::int32_t>(std::min(total, kMax));
    if (listener_)
        listener_->onHit(HitKind::Chassis);
    if (!truck_->broken && !truck_->destroyed() && !over() && damage_ >= setup_.protection)
        truck_->broken = true;
}

void Simulation::touchGround(int type, float impulse)
{
    if (type == kChassis) {
        setTruckDamage(impulse);
        return;
    }
    if (impulse <= kLandingImpulse || !listener_)
        return;
    if (type == kLeftWheel)
        listener_->onHit(HitKind::LeftWheel);
    else if (type == kRightWheel)
        listener_->onHit(HitKind::RightWheel);
}

void Simulation::handleCollision()
{
    if (over()) {
        contacts_->clear();
        return;
    }
    auto isGround = [this](const b2Body* b) { return b == groundBody_ || b == hillBody_ || b == moduleBody_; };
    b2Body* picks[kPhysics.pickListSize];
    int pickCount = 0;
    for (int r = 0; r < contacts_->count && pickCount < kPhysics.pickListSize; ++r) {
        const ContactRecord& record = contacts_->record(r);
        b2Body* a = record.fixtureA->GetBody();
        b2Body* b = record.fixtureB->GetBody();
        const int ta = objectTypeOf(a);
        const int tb = objectTypeOf(b);
        if (isGround(a) && tb != kNoObjectType)
            touchGround(tb, record.impulse);
        if (isGround(b) && ta != kNoObjectType)
            touchGround(ta, record.impulse);
        if (ta == kNoObjectType || tb == kNoObjectType)
            continue;
        if (isTruckPart(ta) && isPickup(tb) && !truck_->destroyed())
            picks[pickCount++] = b;
        if (isTruckPart(tb) && isPickup(ta) && !truck_->destroyed() && pickCount < kPhysics.pickListSize)
            picks[pickCount++] = a;
        if (ta == kChassis && isObstacle(tb))
            setTruckDamage(record.impulse);
        if (tb == kChassis && isObstacle(ta))
            setTruckDamage(record.impulse);
    }
    collectPickups(picks, pickCount);
    contacts_->clear();
}

void Simulation::collectPickups(b2Body** picks, int count)
{
    // A pickup touched by several parts of the truck, or reported several times, counts
    // once. They are taken in the order first seen, not by address, so that a run plays out
    // the same in every process.
    for (int i = 0; i < count; ++i) {
        if (std::find(picks, picks + i, picks[i]) != picks + i)
            continue;
        const int index = objectIndexOf(picks[i]);
        const PickupValue* value = valueOf(objectTypeOf(picks[i]));
        if (!value || index < 0)
            continue;
        LooseObject& pickup = objects_[static_cast<std::size_t>(index)];
        world_->DestroyBody(picks[i]);
        pickup.body = nullptr;
        score_ += value->score;
        coins_ += value->coins;
        if (listener_)
            listener_->onPickup({index, pickup.position, value->score, value->coins});
    }
}

void Simulation::slowDownAfterPass()
{
    // Whatever ended the run, an intact truck coasts to rest.
    if (!over() || !truck_ || truck_->destroyed())
        return;
    b2Body* chassis = truck_->body;
    chassis->SetLinearVelocity(kPhysics.coastShare * chassis->GetLinearVelocity());
    if (wallBody_ && (touches(wallBody_, kLeftWheel) || touches(wallBody_, kRightWheel)))
        truck_->stop();
}

} // namespace simulation
