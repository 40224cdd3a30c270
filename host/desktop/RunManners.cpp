/*
 * Ties the window's pointer and focus to whether a run is being driven. Both entry points ask
 * runBeingDriven() afresh, so no pointer to a level is kept across a scene change.
 */
#include "RunManners.h"

#include "driving/mainSceneLayer.h"
#include "overlays/mainSceneHud.h"
#include "state/GameManager.h"

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace runManners {

namespace {

// The run the player is driving now: none in a menu, on an overlay, or during a fade.
mainSceneLayer* runBeingDriven()
{
    const engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.runningScene();
    if (!scene || director.isInTransition() || GameManager::sharedGameManager()->paused)
        return nullptr;
    auto* level = static_cast<mainSceneLayer*>(scene->getChildByTag(mainSceneLayer::kLevelLayerTag));
    return level && level->hud && !level->levelOver() ? level : nullptr;
}

} // namespace

void PointerHider::update(engine::SdlPlatform& platform, float dt)
{
    if (platform.lastPointerActivity() != seenActivity_) {
        seenActivity_ = platform.lastPointerActivity();
        stillFor_ = 0.0;
    } else {
        // stillFor_ grows in menus too, so a run that starts after a long rest hides the pointer
        // at once.
        stillFor_ += dt;
    }
    platform.setPointerShown(!runBeingDriven() || stillFor_ < kPointerShowSeconds);
}

void pauseForLostFocus()
{
    // Without a driven run nothing happens, so a run already paused does not get a second overlay.
    if (mainSceneLayer* level = runBeingDriven())
        level->hud->actionPause();
}

} // namespace runManners
