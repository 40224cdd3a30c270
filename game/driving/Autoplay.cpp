#include "driving/Autoplay.h"

#include "driving/KeyControls.h"
#include "simulation/ObjectTypes.h"
#include "driving/Truck.h"
#include "driving/mainSceneLayer.h"
#include "overlays/mainSceneHud.h"
#include "simulation/TruckBody.h"

#include "app/FirstScene.h"
#include "app/NativeStart.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "state/GameManager.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Runs before the level layer's frame (priority 0), so this frame's input counts.
constexpr int kBeforeTheLevel = -1;
// Pitch control in the air: spin towards the landing slope, at most this fast (in units of
// the controls' full pitch).
constexpr float kAirGain = 3.0f;
constexpr float kMaxPitch = 2.0f;
constexpr float kMaxLandingSlope = 0.6f;
constexpr float kButtonDeadBand = 0.08f;
// Where past a pit's far edge (points) the landing slope is read.
constexpr float kFarSide = 48.0f;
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
constexpr int kStuckFrames = 120;
constexpr int kReverseFrames = 45;
// A pit this close ahead (metres) needs the run-up more than the obstacles need care.
constexpr float kPitLookAhead = 35.0f;
constexpr int kFrameLimit = 100 * 60;
constexpr float kFrame = 1.0f / 60.0f;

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
        if (!simulation::isTruckPart(simulation::Simulation::objectTypeOf(e->other)))
            return true;
    }
    return false;
}

} // namespace

Autoplay* Autoplay::attach(mainSceneLayer* layer)
{
    // A truck whose pictures failed to load has no wheels to drive on.
    if (!layer || !layer->hud || !layer->truck || !layer->truck->leftWheelBody ||
        !layer->truck->leftWheelBody->GetFixtureList())
        return nullptr;
    auto* driver = new Autoplay(*layer);
    driver->autorelease();
    driver->pits_.survey(layer->terrain());
    driver->obstacles_.gather(layer->simulation());
    driver->wheelRadius_ = layer->simulation().truck()->wheelRadius;
    // The driver has the controls to itself.
    layer->hud->removeChildByTag(KeyControls::kTag);
    layer->hud->addChild(driver, 0, kTag);
    driver->scheduleUpdate(kBeforeTheLevel);
    return driver;
}

void Autoplay::onExit()
{
    controls_.release();
    engine::Node::onExit();
}

bool Autoplay::wheelsOnSomething() const
{
    const Truck* truck = layer_.truck;
    return touchesSolidOutsideTheTruck(truck->leftWheelBody) || touchesSolidOutsideTheTruck(truck->rightWheelBody);
}

float Autoplay::obstacleAhead(bool onGround)
{
    const engine::Vec2 truck = layer_.truck->position();
    // On a module, one on the hill far below is not in the way; in the air the truck may
    // come down anywhere, so every one counts.
    const float truckLift = onGround ? truck.y - layer_.terrain().heightAt(truck.x) : 0.0f;
    const float x = truck.x / kPointsPerMetre;
    const driving::ObstacleWindow::Range near = obstacles_.between(x - kObstacleBehind, x + kObstacleLookAhead);
    for (b2Body* const* it = near.begin; it != near.end; ++it) {
        const engine::Vec2 at((*it)->GetPosition().x * kPointsPerMetre, (*it)->GetPosition().y * kPointsPerMetre);
        if (truckLift - (at.y - layer_.terrain().heightAt(at.x)) <= kObstacleBelow * kPointsPerMetre)
            return (at.x - truck.x) / kPointsPerMetre;
    }
    return kFarAway;
}

driving::Pedal Autoplay::choosePedal(bool onGround)
{
    const float speed = layer_.truck->body->GetLinearVelocity().x;
    if (reverseFrames_ > 0) {
        --reverseFrames_;
        return driving::Pedal::Brake;
    }
    // Stuck against something: back off a little and try again.
    stuckFrames_ = speed < kStuckSpeed ? stuckFrames_ + 1 : 0;
    if (stuckFrames_ > kStuckFrames) {
        stuckFrames_ = 0;
        reverseFrames_ = kReverseFrames;
        return driving::Pedal::Brake;
    }
    // Loose obstacles hit the chassis harder the faster the truck meets them.
    // Near loose obstacles the pedal is pulsed to hold the motor, and so the wheels, at a
    // walking pace; unless a pit is coming, which takes all the speed there is.
    if (obstacleAhead(onGround) < kObstacleLookAhead &&
        pits_.metresAhead(layer_.truck->position().x, kPitLookAhead) >= kPitLookAhead) {
        const float wheelSpeed = kObstacleSpeed / wheelRadius_;
        return layer_.motorSpeed() > -wheelSpeed ? driving::Pedal::Accelerate : driving::Pedal::None;
    }
    return driving::Pedal::Accelerate;
}

float Autoplay::choosePitch(bool onGround) const
{
    const b2Body* chassis = layer_.truck->body;
    const float angle = normalised(chassis->GetAngle());
    if (!onGround) {
        // Aim to land parallel to the ground about half a second ahead; over a pit, on its
        // far side.
        float x = chassis->GetPosition().x * kPointsPerMetre + chassis->GetLinearVelocity().x * 0.5f * kPointsPerMetre;
        if (const driving::Pit* pit = pits_.under(x))
            x = pit->to + kFarSide;
        const float rise = layer_.terrain().heightAt(x + 32.0f) - layer_.terrain().heightAt(x - 32.0f);
        const float slope = std::clamp(std::atan2(rise, 64.0f), -kMaxLandingSlope, kMaxLandingSlope);
        return std::clamp(-kAirGain * (angle - slope), -kMaxPitch, kMaxPitch);
    }
    // Well off the hill's slope (a wheel on a stone, a bump): ease it back.
    const float x = chassis->GetPosition().x * kPointsPerMetre;
    const float rise = layer_.terrain().heightAt(x + 48.0f) - layer_.terrain().heightAt(x - 48.0f);
    const float error = angle - std::atan2(rise, 96.0f);
    if (std::fabs(error) > kGroundBand)
        return std::clamp(-kGroundGain * error, -kMaxPitch, kMaxPitch);
    return 0.0f;
}

void Autoplay::update(float dt)
{
    (void)dt;
    const Truck* truck = layer_.truck;
    if (GameManager::sharedGameManager()->paused)
        return;
    if (layer_.levelOver() || !truck || truck->Destroyed()) {
        controls_.release();
        return;
    }
    const bool onGround = wheelsOnSomething();
    float pitch = choosePitch(onGround);
    // The touch buttons spin at one rate only: small errors are left alone.
    if (GameManager::sharedGameManager()->touchSteering && std::fabs(pitch) < kButtonDeadBand)
        pitch = 0.0f;
    controls_.apply(choosePedal(onGround), pitch);
}

AutoplayResult autoplayResult(const mainSceneLayer& layer)
{
    const GameManager* game = GameManager::sharedGameManager();
    AutoplayResult r;
    r.level = game->currentLevel;
    r.timeLeft = std::max(layer.timeLeft(), 0);
    r.coins = game->runCoins;
    if (game->levelResult != GameManager::kLevelFailed) {
        r.outcome = "pass";
        r.score = game->lastScore;
        r.stars = GameManager::GetStarsCount(r.score);
    } else {
        r.outcome = game->failReason == GameManager::kFailWrecked ? "wreck" : "timeout";
        r.score = layer.score();
    }
    return r;
}

void printAutoplayResult(const AutoplayResult& r, std::FILE* out)
{
    std::fprintf(out, "result level=%d outcome=%s score=%d stars=%d time_left=%d coins=%d\n", r.level, r.outcome,
                 r.score, r.stars, r.timeLeft, r.coins);
    std::fflush(out);
}

AutoplayResult runHeadlessAutoplay(engine::Platform& platform, int frameWidth, int frameHeight, int level,
                                   std::uint32_t seed, std::FILE* out)
{
    std::srand(seed);
    setFirstLevel(level);
    nativeStart(platform, frameWidth, frameHeight);
    engine::Scene* scene = engine::Director::shared().runningScene();
    auto* layer = scene ? static_cast<mainSceneLayer*>(scene->getChildByTag(mainSceneLayer::kLevelLayerTag)) : nullptr;
    AutoplayResult result;
    result.level = level;
    if (!layer || !Autoplay::attach(layer)) {
        printAutoplayResult(result, out);
        return result;
    }
    layer->retain();
    for (int frame = 0; frame < kFrameLimit && !layer->levelOver(); ++frame)
        nativeFrame(kFrame);
    result = autoplayResult(*layer);
    layer->release();
    printAutoplayResult(result, out);
    return result;
}
