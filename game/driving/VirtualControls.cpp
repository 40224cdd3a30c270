/*
 * Turns a pedal and a pitch into touch events and accelerometer readings. apply() picks the way by
 * the touchSteering setting: tilt steering keeps one finger on a half of the screen, while touch
 * steering gives each of four HUD buttons its own finger. pedal_ and buttonHeld_ remember what is
 * down, so a touch is sent only on a change and a later lift can match its press.
 */
#include "driving/VirtualControls.h"

#include "driving/mainSceneLayer.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/PressButton.h"
#include "overlays/mainSceneHud.h"
#include "simulation/TiltQuantiser.h"
#include "state/GameManager.h"

namespace driving {

using simulation::Pedal;

namespace {

engine::TouchDispatcher& dispatcher() { return engine::Director::shared().touchDispatcher(); }

void touch(bool down, int id, engine::Vec2 at)
{
    if (down)
        dispatcher().touchesBegin(1, &id, &at.x, &at.y);
    else
        dispatcher().touchesEnd(1, &id, &at.x, &at.y);
}

// Where a finger goes for each pedal in tilt steering: the middle of its half.
engine::Vec2 pedalPlace(Pedal pedal)
{
    // In a window of 800 by 480, Accelerate gives (600, 240) and any other pedal gives (200, 240).
    const engine::Size win = engine::Director::shared().winSize();
    return {win.width * (pedal == Pedal::Accelerate ? 0.75f : 0.25f), win.height * 0.5f};
}

} // namespace

void VirtualControls::apply(Pedal pedal, float pitch)
{
    if (layer_.services().game->touchSteering)
        applyTouch(pedal, pitch);
    else
        applyTilt(pedal, pitch);
}

void VirtualControls::applyTilt(Pedal pedal, float pitch)
{
    if (pedal != pedal_) {
        // Lifting any finger lets go of both pedals, so a change is a lift and a new touch.
        if (pedal_ != Pedal::None)
            touch(false, kPedalFinger, pedalPlace(pedal_));
        if (pedal != Pedal::None)
            touch(true, kPedalFinger, pedalPlace(pedal));
        pedal_ = pedal;
    }
    // A reading goes out on every call with a pitch, not just on a change; a pitch of 0 sends none
    // at all.
    if (pitch != 0.0f) {
        engine::Acceleration reading;
        reading.x = simulation::TiltQuantiser::readingOf(pitch);
        dispatcher().dispatchAcceleration(reading);
    }
}

void VirtualControls::applyTouch(Pedal pedal, float pitch)
{
    mainSceneHud* hud = layer_.hud;
    if (!hud)
        return;
    // These indices pick both the buttonHeld_ slot and the finger id (9002 to 9005), so they must
    // match the order of the array in release().
    holdButton(0, hud->accelButton, pedal == Pedal::Accelerate);
    holdButton(1, hud->brakeButton, pedal == Pedal::Brake);
    holdButton(2, hud->clockwiseButton, pitch > 0.0f);
    holdButton(3, hud->counterclockwiseButton, pitch < 0.0f);
    pedal_ = pedal;
}

void VirtualControls::holdButton(int index, engine::PressButton* button, bool down)
{
    if (!button || buttonHeld_[index] == down)
        return;
    const engine::Size size = button->contentSize();
    touch(down, kButtonFingers + index,
          button->convertToWorldSpace({size.width * button->anchorPoint().x, size.height * button->anchorPoint().y}));
    buttonHeld_[index] = down;
}

void VirtualControls::release()
{
    // Touch steering sets pedal_ too, but without a pedal finger, so only tilt steering has one to
    // lift here.
    if (pedal_ != Pedal::None && !layer_.services().game->touchSteering)
        touch(false, kPedalFinger, pedalPlace(pedal_));
    pedal_ = Pedal::None;
    if (mainSceneHud* hud = layer_.hud) {
        engine::PressButton* buttons[] = {hud->accelButton, hud->brakeButton, hud->clockwiseButton,
                                          hud->counterclockwiseButton};
        for (int i = 0; i < 4; ++i)
            holdButton(i, buttons[i], false);
    }
}

bool VirtualControls::holdsAnything() const
{
    // A rotation button can be held with no pedal down, so both records count.
    bool any = pedal_ != Pedal::None;
    for (bool held : buttonHeld_)
        any |= held;
    return any;
}

} // namespace driving
