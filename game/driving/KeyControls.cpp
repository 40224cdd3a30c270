#include "driving/KeyControls.h"

#include "driving/GhostRun.h"
#include "driving/mainSceneLayer.h"
#include "menus/Screen.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/mainSceneHud.h"

#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "state/GameManager.h"

#include <algorithm>

namespace {

// Runs before the level layer's frame, so a key pressed this frame drives this frame.
constexpr int kBeforeTheLevel = -1;
constexpr float kTriggerPressed = 0.3f;

using engine::Key;
using engine::PadAxis;
using engine::PadButton;

bool any(const engine::InputState& in, std::initializer_list<Key> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&in](Key k) { return in.key(k); });
}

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
    return keys;
}

void KeyControls::update(float dt)
{
    (void)dt;
    const engine::Platform* platform = engine::Director::shared().platform();
    // While paused the game takes no input, so a key let go then is let go on resuming.
    if (!platform || GameManager::sharedGameManager()->paused)
        return;
    const engine::InputState& in = platform->inputState();
    if (pressed(in.key(Key::G), ghostKeyDown_))
        GhostRun::setEnabled(!GhostRun::enabled());
    const bool enter = pressed(in.key(Key::Enter), enterKeyDown_);
    if (layer_.levelOver()) {
        controls_.release();
        // The result overlay takes keys once its own back key does.
        if (auto* result = layer_.hud->getChildByTag(mainSceneHud::kResultTag); result && enter &&
            static_cast<PassLevelLayer*>(result)->isKeypadEnabled())
            static_cast<PassLevelLayer*>(result)->actionFirst();
        return;
    }
    if (pressed(in.key(Key::R), restartKeyDown_)) {
        screen::leave(layer_.runLayer(), layer_.newRunScene());
        return;
    }
    if (pressed(in.key(Key::P), pauseKeyDown_)) {
        layer_.hud->actionPause();
        return;
    }
    const bool accelerate = any(in, {Key::Right, Key::D}) || in.button(PadButton::DpadRight) ||
                            in.axis(PadAxis::RightTrigger) > kTriggerPressed;
    const bool brake = any(in, {Key::Left, Key::A}) || in.button(PadButton::DpadLeft) ||
                       in.axis(PadAxis::LeftTrigger) > kTriggerPressed;
    float pitch = -in.axis(PadAxis::LeftX);
    if (any(in, {Key::Up, Key::Q}) || in.button(PadButton::DpadUp))
        pitch += 1.0f;
    if (any(in, {Key::Down, Key::E}) || in.button(PadButton::DpadDown))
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

void KeyControls::onExit()
{
    controls_.release();
    engine::Node::onExit();
}
