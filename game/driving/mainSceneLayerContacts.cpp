#include "driving/Box2DSprite.h"
#include "driving/BurstEffect.h"
#include "driving/ContactListener.h"
#include "driving/ObjectTypes.h"
#include "driving/Truck.h"
#include "driving/mainSceneLayer.h"
#include "driving/particleFlower.h"

#include "app/HostBridge.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "overlays/mainSceneHud.h"
#include "state/GameManager.h"
#include "state/GameState.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <limits>

// The contact rules applied once a frame to what the last step recorded (damage, landing
// sounds, pickups), and the three ways a run ends.
namespace {

constexpr int kPickListSize = 6;
constexpr float kDamagePerImpulse = 12.0f;
// A wheel landing harder than this is heard.
constexpr float kLandingImpulse = 20.0f;
constexpr int kStarBurstParticles = 15;
constexpr int kStarBurstZ = -10;
constexpr float kFailedResultDelay = 2.0f;
constexpr int kLastLevel = 60;

struct PickupValue {
    int tag;
    int score;
    int coins;
};
constexpr PickupValue kPickupValues[] = {{driving::kSmallPickup, 25, 10}, {driving::kLargePickup, 50, 20}};

const PickupValue* valueOf(int tag)
{
    for (const PickupValue& v : kPickupValues) {
        if (v.tag == tag)
            return &v;
    }
    return nullptr;
}

void play(const char* effect) { engine::AudioEngine::shared().playEffect(effect); }

} // namespace

std::int32_t mainSceneLayer::tickNow() const { return tickSource ? tickSource() : GameManager::getTickCount(); }

bool mainSceneLayer::runEndTests()
{
    if (levelOver || !truck)
        return false;
    if (truck->position().x > levelWidth() - truck->contentSize().width) {
        play("beep.mp3");
        motorSpeed = 0.0f;
        truck->setMotorSpeed(0.0f);
        if (truck->Destroyed()) {
            endWrecked();
        } else {
            const std::int32_t protectionLeft = GameManager::getTruckProtect() - damage;
            if (protectionLeft > 0)
                score += 2 * protectionLeft;
            score += 3 * timeLeft;
            checkScores();
        }
    } else if (timeLeft <= 0) {
        endTimeOut();
    } else if (truck->Destroyed()) {
        endWrecked();
    } else {
        return false;
    }
    levelOver = true;
    return true;
}

void mainSceneLayer::setTruckDamage(float impulse)
{
    const float total = static_cast<float>(damage) + impulse / truck->fullMass() * kDamagePerImpulse;
    // Truncated together with the running total: a small knock never adds up. Saturated so
    // that an absurd impulse cannot overflow the counter.
    constexpr float kMax = static_cast<float>(std::numeric_limits<std::int32_t>::max() / 2);
    damage = static_cast<std::int32_t>(std::min(total, kMax));
}

void mainSceneLayer::truckBeep()
{
    const std::int32_t now = tickNow();
    if (now > lastDropSound + 1) {
        play("drop.mp3");
        lastDropSound = now;
    }
}

void mainSceneLayer::applyDamageRule(float impulse)
{
    setTruckDamage(impulse);
    truckBeep();
    if (!truck->broken && !truck->Destroyed() && !levelOver && damage >= GameManager::getTruckProtect())
        truck->broken = true;
}

void mainSceneLayer::touchGround(const engine::Node* node, float impulse, std::int32_t now)
{
    const int tag = node->tag();
    if (tag == driving::kChassis) {
        applyDamageRule(impulse);
        return;
    }
    if (impulse <= kLandingImpulse)
        return;
    std::int32_t* lastSound = tag == driving::kLeftWheel    ? &lastHitSoundLeft
                              : tag == driving::kRightWheel ? &lastHitSoundRight
                                                            : nullptr;
    if (lastSound && now > *lastSound + 1) {
        play("hit.mp3");
        *lastSound = now;
    }
}

void mainSceneLayer::handleCollision()
{
    if (!contactListener)
        return;
    if (levelOver) {
        contactListener->clear();
        return;
    }
    auto isGround = [this](const b2Body* b) { return b == groundBody || b == hillBody || b == moduleBody; };
    b2Body* picks[kPickListSize];
    int pickCount = 0;
    for (int r = 0; r < contactListener->count && pickCount < kPickListSize; ++r) {
        const ContactRecord& record = contactListener->record(r);
        b2Body* a = record.fixtureA->GetBody();
        b2Body* b = record.fixtureB->GetBody();
        const engine::Node* sa = nodeOfBody(a);
        const engine::Node* sb = nodeOfBody(b);
        const std::int32_t now = tickNow();
        if (isGround(a) && sb)
            touchGround(sb, record.impulse, now);
        if (isGround(b) && sa)
            touchGround(sa, record.impulse, now);
        if (!sa || !sb)
            continue;
        const int ta = sa->tag();
        const int tb = sb->tag();
        if (driving::isTruckPart(ta) && driving::isPickup(tb) && !truck->Destroyed())
            picks[pickCount++] = b;
        if (driving::isTruckPart(tb) && driving::isPickup(ta) && !truck->Destroyed() && pickCount < kPickListSize)
            picks[pickCount++] = a;
        if (ta == driving::kChassis && driving::isObstacle(tb))
            applyDamageRule(record.impulse);
        if (tb == driving::kChassis && driving::isObstacle(ta))
            applyDamageRule(record.impulse);
    }
    collectPickups(picks, pickCount);
    contactListener->clear();
}

void mainSceneLayer::collectPickups(b2Body** picks, int count)
{
    // A pickup touched by several parts of the truck, or reported several times, counts
    // once. They are taken in the order first seen, not by address, so that a seeded run
    // plays out the same in every process.
    for (int i = 0; i < count; ++i) {
        if (std::find(picks, picks + i, picks[i]) != picks + i)
            continue;
        auto* pickup = static_cast<Box2DSprite*>(nodeOfBody(picks[i]));
        const PickupValue* value = valueOf(pickup->tag());
        if (!value)
            continue;
        world->DestroyBody(picks[i]);
        pickup->body = nullptr;
        play("star.mp3");
        if (driving::replayBurst(starBurst, kStarBurstParticles, *this, kStarBurstZ))
            starBurst->setPosition(pickup->position());
        score += value->score;
        GameState::sharedGameState()->incCoins(value->coins, false);
        GameManager::sharedGameManager()->runCoins += value->coins;
        if (hud) {
            hud->setInfo(damage, GameManager::getTruckProtect(), timeLeft, score);
            hud->ChangeCoins(pickup->position() * scale() + position(), value->coins);
        }
        removeChild(pickup, true);
    }
}

void mainSceneLayer::prepareEvents()
{
    driving::prepareBurst(starBurst, kStarBurstParticles, *this, kStarBurstZ);
    // A run ends once, so one wait serves the wrecked and the timed-out ending.
    resultDelay = engine::Sequence::create(engine::DelayTime::create(kFailedResultDelay),
                                           engine::CallFunc::create([this] { passLevel(); }));
    resultDelay->retain();
}

void mainSceneLayer::checkScores()
{
    GameManager* game = GameManager::sharedGameManager();
    GameState* state = GameState::sharedGameState();
    const int level = game->currentLevel;
    if (score > GameState::scoreOf(state->getScore(level)))
        state->setScore(level, score);
    if (level < kLastLevel && state->getScore(level + 1) == 0)
        state->setScore(level + 1, GameState::kUnlocked);
    game->levelResult = level == kLastLevel ? GameManager::kLastLevelPassed : GameManager::kLevelPassed;
    game->lastScore = score;
    hasGSJNI(1);
    setKeypadEnabled(false);
    if (hud)
        hud->showPassLayer();
    state->save();
}

void mainSceneLayer::passLevel()
{
    hasGSJNI(1);
    setKeypadEnabled(false);
    if (hud)
        hud->showPassLayer();
    // The run's coins reach the file here, passed or not.
    GameState::sharedGameState()->save();
}

void mainSceneLayer::endWrecked()
{
    GameManager* game = GameManager::sharedGameManager();
    game->levelResult = GameManager::kLevelFailed;
    game->failReason = GameManager::kFailWrecked;
    score = 0;
    if (hud)
        hud->setInfo(damage, GameManager::getTruckProtect(), timeLeft, 0);
    runAction(resultDelay);
}

void mainSceneLayer::endTimeOut()
{
    if (hud)
        hud->showTimeOut();
    GameManager* game = GameManager::sharedGameManager();
    game->levelResult = GameManager::kLevelFailed;
    game->failReason = GameManager::kFailTimeOut;
    runAction(resultDelay);
}

void mainSceneLayer::slowDownAfterPass()
{
    if (!levelOver || !truck || truck->Destroyed())
        return;
    truck->body->SetLinearVelocity(0.5f * truck->body->GetLinearVelocity());
    if (wallBody && (isBodyCollidingWithObjectType(wallBody, driving::kLeftWheel) ||
                     isBodyCollidingWithObjectType(wallBody, driving::kRightWheel)))
        truck->stopTruck();
}
