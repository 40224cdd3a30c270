/*
 * Answers the simulation's events with sounds, pictures and HUD changes, and brings a run to its
 * result. A pass goes straight to checkScores, while a wreck or a time-out runs resultDelay, which
 * calls passLevel when its wait is over. prepareEvents has to come before either of those, since
 * it makes that action. A watched run still shows and sounds its events, but stops short of the
 * records, the profile and the result.
 */
#include "driving/mainSceneLayer.h"
#include "pictures/Box2DSprite.h"
#include "pictures/BurstEffect.h"
#include "pictures/Truck.h"
#include "pictures/particleFlower.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "overlays/mainSceneHud.h"
#include "services/HostBridge.h"
#include "simulation/RunRecord.h"
#include "simulation/RunResult.h"
#include "state/GameManager.h"
#include "state/GameState.h"

// What the run's events look and sound like, and the three ways a run ends on screen.
namespace {

constexpr int kStarBurstParticles = 15;
constexpr int kStarBurstZ = -10;
constexpr float kFailedResultDelay = 2.0f;

} // namespace

std::int32_t mainSceneLayer::tickNow() const { return tickSource ? tickSource() : GameManager::getTickCount(); }

void mainSceneLayer::truckBeep()
{
    const std::int32_t now = tickNow();
    // The clock counts whole seconds, so after a sound at 10 the next can come at 12, which may be
    // little more than one real second later.
    if (now > lastDropSound + 1) {
        services_.audio->playEffect("drop.mp3");
        lastDropSound = now;
    }
}

void mainSceneLayer::onHit(simulation::HitKind kind)
{
    if (kind == simulation::HitKind::Chassis) {
        truckBeep();
        return;
    }
    // Each wheel is heard at most every other second.
    std::int32_t& lastSound = kind == simulation::HitKind::LeftWheel ? lastHitSoundLeft : lastHitSoundRight;
    const std::int32_t now = tickNow();
    if (now > lastSound + 1) {
        services_.audio->playEffect("hit.mp3");
        // Written through the reference to this wheel's own time, so one wheel does not silence
        // the other.
        lastSound = now;
    }
}

void mainSceneLayer::onKick() { services_.audio->playEffect("accel.mp3"); }

void mainSceneLayer::onSpray()
{
    if (truck)
        truck->showDirty();
}

void mainSceneLayer::onBrake()
{
    services_.audio->playEffect("brake.mp3");
    if (truck)
        truck->brakeWithLight();
}

void mainSceneLayer::onSecond() { clockIt(); }

void mainSceneLayer::onBreakUp()
{
    if (truck)
        truck->showWreck();
}

void mainSceneLayer::onPickup(const simulation::PickupEvent& event)
{
    Box2DSprite* pickup = objectSprite(event.object);
    services_.audio->playEffect("star.mp3");
    // The position is read while the sprite still exists; without a sprite the event's own point
    // serves.
    if (driving::replayBurst(starBurst, kStarBurstParticles, *this, kStarBurstZ))
        starBurst->setPosition(pickup ? pickup->position() : event.position);
    if (!tape_.watching())
        simulation::recordCoins(event.coins);
    if (hud) {
        clockIt();
        // The coins start from the pickup's place on screen: x 400 at scale 0.5 with the layer at
        // -100 is 100.
        hud->ChangeCoins((pickup ? pickup->position() : event.position) * scale() + position(), event.coins);
    }
    if (pickup) {
        // The body link goes first, then the parent's reference, then the layer's own. The emptied
        // slot makes placeSpritesFromBodies and the destructor pass over it.
        pickup->body = nullptr;
        removeChild(pickup, true);
        pickup->release();
        objectSprites_[static_cast<std::size_t>(event.object)] = nullptr;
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

void mainSceneLayer::onFinishLine() { services_.audio->playEffect("beep.mp3"); }

void mainSceneLayer::onPass()
{
    tape_.runEnded(*simulation_);
    if (!tape_.watching())
        checkScores();
}

void mainSceneLayer::checkScores()
{
    // The run is kept and the pass recorded before the result is shown, and the profile is saved
    // last so that it includes them.
    tape_.keep();
    simulation::recordPass(simulation_->setup().level, score());
    services_.host->hasGS(1);
    setKeypadEnabled(false);
    if (hud)
        hud->showPassLayer(simulation::resultOf(*simulation_));
    services_.profile->save();
}

// Despite its name this ends a failed run: unlike checkScores it records no pass.
void mainSceneLayer::passLevel()
{
    tape_.keep();
    services_.host->hasGS(1);
    setKeypadEnabled(false);
    if (hud)
        hud->showPassLayer(simulation::resultOf(*simulation_));
    // The run's coins reach the file here, passed or not.
    services_.profile->save();
}

void mainSceneLayer::onWreck()
{
    tape_.runEnded(*simulation_);
    clockIt();
    if (tape_.watching())
        return;
    // The layer retained this action beforehand, so running it needs no new one.
    runAction(resultDelay);
}

void mainSceneLayer::onTimeOut()
{
    tape_.runEnded(*simulation_);
    // The notice is shown in a watched run too; only the result after it is left out.
    if (hud)
        hud->showTimeOut();
    if (tape_.watching())
        return;
    runAction(resultDelay);
}
