#include "driving/Autoplay.h"

#include "driving/Box2DSprite.h"
#include "driving/ObjectTypes.h"
#include "driving/Truck.h"
#include "driving/mainSceneLayer.h"

#include "app/FirstScene.h"
#include "app/NativeStart.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "state/GameManager.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPointsPerMetre = 32.0f;
// Runs before the level layer's frame (priority 0), so this frame's input counts.
constexpr int kBeforeTheLevel = -1;
// Pitch control in the air: spin towards the landing slope, at most this fast (in units of
// the controls' full pitch).
constexpr float kAirGain = 3.0f;
constexpr float kMaxPitch = 2.0f;
constexpr float kMaxLandingSlope = 0.6f;
// On the ground the physics keeps the pitch, unless the truck is about to go over.
constexpr float kTippingAngle = 0.75f;
constexpr float kButtonDeadBand = 0.08f;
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
        if (!driving::isTruckPart(objectTypeOfBody(e->other)))
            return true;
    }
    return false;
}

} // namespace

Autoplay* Autoplay::attach(mainSceneLayer* layer)
{
    if (!layer || !layer->parent())
        return nullptr;
    auto* driver = new Autoplay(*layer);
    driver->autorelease();
    layer->parent()->addChild(driver, 0, kTag);
    driver->scheduleUpdate(kBeforeTheLevel);
    return driver;
}

Autoplay::~Autoplay() = default;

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

driving::Pedal Autoplay::choosePedal() const { return driving::Pedal::Accelerate; }

float Autoplay::choosePitch() const
{
    const b2Body* chassis = layer_.truck->body;
    const float angle = normalised(chassis->GetAngle());
    if (!wheelsOnSomething()) {
        // Aim to land parallel to the ground about half a second ahead.
        const float x = chassis->GetPosition().x * kPointsPerMetre + chassis->GetLinearVelocity().x * 0.5f * kPointsPerMetre;
        const float rise = layer_.terrain.heightAt(x + 32.0f) - layer_.terrain.heightAt(x - 32.0f);
        const float slope = std::clamp(std::atan2(rise, 64.0f), -kMaxLandingSlope, kMaxLandingSlope);
        return std::clamp(-kAirGain * (angle - slope), -kMaxPitch, kMaxPitch);
    }
    if (angle > kTippingAngle)
        return -1.0f;
    if (angle < -kTippingAngle)
        return 1.0f;
    return 0.0f;
}

void Autoplay::update(float dt)
{
    (void)dt;
    const Truck* truck = layer_.truck;
    if (layer_.levelOver || GameManager::sharedGameManager()->paused || !truck || truck->Destroyed()) {
        controls_.release();
        return;
    }
    float pitch = choosePitch();
    // The touch buttons spin at one rate only: small errors are left alone.
    if (GameManager::sharedGameManager()->touchSteering && std::fabs(pitch) < kButtonDeadBand)
        pitch = 0.0f;
    controls_.apply(choosePedal(), pitch);
}

AutoplayResult autoplayResult(const mainSceneLayer& layer)
{
    const GameManager* game = GameManager::sharedGameManager();
    AutoplayResult r;
    r.level = game->currentLevel;
    r.timeLeft = std::max(layer.timeLeft, 0);
    r.coins = game->runCoins;
    if (game->levelResult != GameManager::kLevelFailed) {
        r.outcome = "pass";
        r.score = game->lastScore;
        r.stars = GameManager::GetStarsCount(r.score);
    } else {
        r.outcome = game->failReason == GameManager::kFailWrecked ? "wreck" : "timeout";
        r.score = layer.score;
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
    if (!layer) {
        printAutoplayResult(result, out);
        return result;
    }
    layer->retain();
    Autoplay::attach(layer);
    for (int frame = 0; frame < kFrameLimit && !layer->levelOver; ++frame)
        nativeFrame(kFrame);
    result = autoplayResult(*layer);
    layer->release();
    printAutoplayResult(result, out);
    return result;
}
