#include "driving/KeyControls.h"

#include "driving/GhostRun.h"
#include "driving/mainSceneLayer.h"
#include "levels/data/LevelCount.h"
#include "menus/Screen.h"
#include "overlays/KeyHint.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/mainSceneHud.h"
#include "state/GameManager.h"
#include "state/GameState.h"
#include "state/KeyBindings.h"

#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/ui/FocusRing.h"

#include <algorithm>

namespace {

// Runs before the level layer's frame, so a key pressed this frame drives this frame.
constexpr int kBeforeTheLevel = -1;
// Over the HUD's boards and buttons, under its overlays.
constexpr int kHintZ = 50;

} // namespace

KeyControls* KeyControls::attach(mainSceneLayer* layer)
{
    if (!layer || !layer->hud)
        return nullptr;
    auto* keys = new KeyControls(*layer);
    keys->autorelease();
    // With the HUD, beside the on-screen buttons the keys stand in for.
    layer->hud->addChild(keys, 0, kTag);
    keys->scheduleUpdate(kBeforeTheLevel);
    if (KeyHint* hint = KeyHint::forLevel(layer->simulation().setup().level, layer->hud->services()))
        layer->hud->addChild(hint, kHintZ, KeyHint::kTag);
    return keys;
}

void KeyControls::update(float dt)
{
    (void)dt;
    const engine::Platform* platform = engine::Director::shared().platform();
    const bool paused = layer_.services().game->paused;
    const KeyBindings& keys = KeyBindings::current();
    const engine::InputState* in = platform ? &platform->inputState() : nullptr;
    layer_.setWholeLevelShown(in && !paused && !layer_.levelOver() && keys.held(KeyAction::WholeLevel, *in));
    // While paused the game takes no input, so a key let go then is let go on resuming.
    if (!in || paused)
        return;
    if (layer_.levelOver()) {
        controls_.release();
        return;
    }
    const bool accelerate = keys.held(KeyAction::Accelerate, *in);
    const bool brake = keys.held(KeyAction::Brake, *in);
    float pitch = -in->axis(engine::PadAxis::LeftX);
    if (keys.held(KeyAction::TiltUp, *in))
        pitch += 1.0f;
    if (keys.held(KeyAction::TiltDown, *in))
        pitch -= 1.0f;
    pitch = std::clamp(pitch, -1.0f, 1.0f);

    // Both pedals cancel, as two fingers on a phone would.
    const simulation::Pedal pedal = accelerate == brake ? simulation::Pedal::None
                                    : accelerate        ? simulation::Pedal::Accelerate
                                                        : simulation::Pedal::Brake;
    // Untouched, the keys leave the screen to the mouse and real fingers.
    if (pedal == simulation::Pedal::None && pitch == 0.0f && !controls_.holdsAnything())
        return;
    controls_.apply(pedal, pitch);
}

bool KeyControls::onResult(KeyAction action)
{
    if (action != KeyAction::MenuPress)
        return false;
    auto* result = static_cast<PassLevelLayer*>(layer_.hud->getChildByTag(mainSceneHud::kResultTag));
    // Until the overlay takes keys (its own back key), Enter does nothing.
    if (!result || !result->isKeypadEnabled())
        return true;
    const engine::FocusRing* ring = engine::FocusRing::current();
    if (ring && ring->isShown() && ring->focused())
        return false;
    result->actionFirst();
    return true;
}

void KeyControls::goToLevel(int step)
{
    const GameState* state = layer_.services().profile;
    GameManager* manager = layer_.services().game;
    for (int level = manager->currentLevel + step; level >= 1 && level <= levels::kLevelCount; level += step)
        if (state->getScore(level) != 0) {
            manager->currentLevel = level;
            screen::leave(layer_.runLayer(), layer_.newRunScene());
            return;
        }
}

bool KeyControls::keyAction(KeyAction action)
{
    GameManager* manager = layer_.services().game;
    if (layer_.levelOver())
        return onResult(action);
    // A paused run takes only the keys that end the pause or explain it.
    if (manager->paused && action != KeyAction::Pause && action != KeyAction::Help)
        return false;
    switch (action) {
    case KeyAction::Ghost:
        GhostRun::setEnabled(!GhostRun::enabled());
        return true;
    case KeyAction::Restart:
        screen::leave(layer_.runLayer(), layer_.newRunScene());
        return true;
    case KeyAction::Pause:
        if (manager->paused)
            layer_.hud->removePause();
        else
            layer_.hud->actionPause();
        return true;
    case KeyAction::PreviousLevel:
        goToLevel(-1);
        return true;
    case KeyAction::NextLevel:
        goToLevel(1);
        return true;
    case KeyAction::Help:
        // The run waits under the help, with its pause overlay up.
        if (!manager->paused)
            layer_.hud->actionPause();
        return false;
    default:
        // The arrows and Enter drive the truck: the focus ring must not wander over the HUD
        // behind the driver's back and press a board with the next Enter.
        return KeyBindings::info(action).place == ActionPlace::Menus;
    }
}

void KeyControls::onEnter()
{
    engine::Node::onEnter();
    // A run starts with the keys on the truck; the ring comes back with the first menu key.
    if (engine::FocusRing* ring = engine::FocusRing::current())
        ring->setShown(false);
}

void KeyControls::onExit()
{
    controls_.release();
    layer_.setWholeLevelShown(false);
    engine::Node::onExit();
}
