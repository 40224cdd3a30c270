#include "driving/mainSceneLayer.h"
#include "pictures/Truck.h"

#include "engine/scene/Director.h"
#include "engine/ui/PressButton.h"
#include "overlays/mainSceneHud.h"
#include "state/GameManager.h"

// The player's input in both steering modes, turned into the controls of each step: the two
// hold flags, whether a pedal went down, and the pitch asked for.
namespace {

bool active(const engine::PressButton* button) { return button && button->isActive(); }

} // namespace

simulation::StepControls mainSceneLayer::checkControlButtons()
{
    simulation::StepControls controls;
    if (services_.game->paused || levelOver() || !hud) {
        controls.brake = brakeHeld;
        controls.accel = accelHeld;
        return controls;
    }
    int k = active(hud->clockwiseButton) ? 1 : 0;
    if (active(hud->counterclockwiseButton))
        k -= 1;
    controls.pitch = simulation::quantisePitch(static_cast<float>(k));

    const bool wasBrake = brakeHeld;
    const bool wasAccel = accelHeld;
    brakeHeld = active(hud->brakeButton);
    accelHeld = active(hud->accelButton);
    // Both pedals at once cancel out.
    if (brakeHeld && accelHeld)
        brakeHeld = accelHeld = false;
    controls.brake = brakeHeld;
    controls.accel = accelHeld;
    controls.pressed = brakeHeld != wasBrake || accelHeld != wasAccel;
    return controls;
}

simulation::StepControls mainSceneLayer::nextControls()
{
    if (simulation_->setup().steering == simulation::SteeringMode::Touch)
        return checkControlButtons();
    simulation::StepControls controls;
    controls.brake = brakeHeld;
    controls.accel = accelHeld;
    controls.pressed = pressedSinceStep_;
    controls.pitch = tiltPitch_;
    pressedSinceStep_ = false;
    return controls;
}

void mainSceneLayer::touchesBegan(const engine::TouchSet& touches)
{
    if (touches.empty() || simulation_->setup().steering == simulation::SteeringMode::Touch || services_.game->paused ||
        levelOver())
        return;
    // Touch locations are already screen points.
    if (touches.front()->location.x < engine::Director::shared().winSize().width * 0.5f)
        brakeHeld = true;
    else
        accelHeld = true;
    pressedSinceStep_ = true;
}

void mainSceneLayer::touchesMoved(const engine::TouchSet& touches) { (void)touches; }

void mainSceneLayer::touchesEnded(const engine::TouchSet& touches)
{
    (void)touches;
    if (simulation_->setup().steering == simulation::SteeringMode::Touch || services_.game->paused || levelOver())
        return;
    // Any lifted finger lets go of both pedals.
    brakeHeld = accelHeld = false;
}

void mainSceneLayer::didAccelerate(const engine::Acceleration& acceleration)
{
    if (simulation_->setup().steering == simulation::SteeringMode::Touch || services_.game->paused || levelOver() ||
        !truck || truck->Destroyed())
        return;
    // Quantised once: the step applies exactly this value, live and in a replay.
    tiltPitch_ = tilt_.pitchOf(acceleration.x);
}
