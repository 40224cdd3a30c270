#include "driving/Autoplay.h"

#include "driving/KeyControls.h"
#include "driving/mainSceneLayer.h"
#include "overlays/KeyHint.h"
#include "overlays/mainSceneHud.h"
#include "simulation/RunPlanner.h"
#include "simulation/TruckBody.h"
#include "state/GameManager.h"

namespace {
// Runs before the level layer's frame (priority 0), so this frame's input counts.
constexpr int kBeforeTheLevel = -1;
} // namespace

Autoplay::Autoplay(mainSceneLayer& layer, const simulation::DriverPlan& plan)
    : layer_(layer), controls_(layer), driver_(layer.simulation(), plan)
{
}

Autoplay* Autoplay::attachPlanned(mainSceneLayer* layer)
{
    if (!layer || !layer->hud || !layer->truck)
        return nullptr;
    return attach(layer, simulation::planTheRun(layer->simulation().setup()).plan);
}

Autoplay* Autoplay::attach(mainSceneLayer* layer, const simulation::DriverPlan& plan)
{
    // A truck whose pictures failed to load has no wheels to drive on.
    if (!layer || !layer->hud || !layer->truck)
        return nullptr;
    auto* driver = new Autoplay(*layer, plan);
    driver->autorelease();
    if (!driver->driver_.drivable())
        return nullptr;
    // The driver has the controls to itself, and nobody at the keys needs them shown.
    layer->hud->removeChildByTag(KeyControls::kTag);
    layer->hud->removeChildByTag(KeyHint::kTag);
    layer->hud->addChild(driver, 0, kTag);
    driver->scheduleUpdate(kBeforeTheLevel);
    return driver;
}

void Autoplay::onExit()
{
    controls_.release();
    engine::Node::onExit();
}

void Autoplay::update(float dt)
{
    (void)dt;
    if (layer_.services().game->paused)
        return;
    if (layer_.levelOver() || layer_.simulation().truck()->destroyed()) {
        controls_.release();
        return;
    }
    const simulation::DriverChoice choice = driver_.decide();
    controls_.apply(choice.pedal, choice.pitch);
}
