/*
 * Feeds key, trigger and stick states into the test platform's input and checks that they come out
 * as pedals and pitch on the driving layer, in both steering modes. A state set on the input shows
 * its effect once the key reader, a child of the HUD found by its tag, has been updated, either by
 * a whole frame or by readKeys() alone. The last tests attach the automatic driver, which takes
 * the key reader's place.
 */
#include "../contacts/RunStage.h"

#include "driving/Autoplay.h"
#include "driving/KeyControls.h"
#include "engine/ui/PressButton.h"
#include "overlays/mainSceneHud.h"
#include "simulation/HeadlessRun.h"

namespace {

// Keys and the game controller reach the truck through the touch and tilt paths.
class Keys : public RunStage {
protected:
    void startIn(bool touchMode)
    {
        // SetUp() leaves touch steering off, so the mode is chosen here, before the layer and its
        // HUD are built.
        GameManager::sharedGameManager()->touchSteering = touchMode;
        start();
        frames(90);
    }
    void press(engine::Key k, bool down) { platform_.input().setKey(k, down); }
    // Asking for the next controls also uses up a pending press, so a test that wants to see
    // pressed must read it from its own call first.
    std::int16_t pitch() const { return layer_->nextControls().pitch; }
    // The keys' part of a frame alone, so the pitch they ask for is seen before the step.
    void readKeys() { layer_->hud->getChildByTag(KeyControls::kTag)->update(kDt); }
};

TEST_F(Keys, TiltModeArrowsArePedalsAndUpDownTilt)
{
    startIn(false);
    press(engine::Key::Right, true);
    frames(1);
    EXPECT_TRUE(layer_->accelHeld);
    EXPECT_EQ(played("accel.mp3"), 1);
    press(engine::Key::Right, false);
    // Released and pressed before the same frame, so a single reading has to swap one pedal for
    // the other.
    press(engine::Key::A, true);
    frames(1);
    EXPECT_FALSE(layer_->accelHeld);
    EXPECT_TRUE(layer_->brakeHeld);
    press(engine::Key::A, false);
    frames(1);
    EXPECT_FALSE(layer_->brakeHeld);

    // Up lifts the nose (counter-clockwise); E pushes it down.
    press(engine::Key::Up, true);
    readKeys();
    EXPECT_EQ(pitch(), simulation::StepControls::kPitchUnit);
    press(engine::Key::Up, false);
    press(engine::Key::E, true);
    readKeys();
    EXPECT_EQ(pitch(), -simulation::StepControls::kPitchUnit);
    press(engine::Key::E, false);
}

TEST_F(Keys, TouchModeKeysHoldTheHudButtons)
{
    startIn(true);
    press(engine::Key::D, true);
    press(engine::Key::Q, true);
    readKeys();
    EXPECT_TRUE(layer_->hud->accelButton->isActive());
    EXPECT_TRUE(layer_->hud->clockwiseButton->isActive());
    // No frame has run since the keys were read, so the buttons are polled by hand before the
    // pedal flag is checked.
    const simulation::StepControls controls = layer_->checkControlButtons();
    EXPECT_TRUE(layer_->accelHeld);
    EXPECT_TRUE(controls.accel && controls.pressed);
    EXPECT_EQ(controls.pitch, simulation::StepControls::kPitchUnit);
    press(engine::Key::D, false);
    press(engine::Key::Q, false);
    frames(1);
    EXPECT_FALSE(layer_->hud->accelButton->isActive());
    EXPECT_FALSE(layer_->accelHeld);
}

TEST_F(Keys, ControllerTriggersAndStickDriveToo)
{
    startIn(false);
    // Past its mark a trigger is also its button, as the desktop backend reports it.
    platform_.input().setAxis(engine::PadAxis::RightTrigger, 0.8f);
    platform_.input().setButton(engine::PadButton::RightTrigger, true);
    frames(1);
    EXPECT_TRUE(layer_->accelHeld);
    platform_.input().setAxis(engine::PadAxis::RightTrigger, 0.0f);
    platform_.input().setButton(engine::PadButton::RightTrigger, false);
    platform_.input().setAxis(engine::PadAxis::LeftX, 0.5f);
    readKeys();
    EXPECT_FALSE(layer_->accelHeld);
    // Half the stick's way gives half a pitch, -64 / 2 = -32; pushing right turns the nose down,
    // as E does.
    EXPECT_EQ(pitch(), -simulation::StepControls::kPitchUnit / 2);
    platform_.input().setAxis(engine::PadAxis::LeftX, 0.0f);
}

TEST_F(Keys, UntouchedKeysLeaveRealTouchesAlone)
{
    startIn(false);
    const float w = engine::Director::shared().winSize().width;
    int id = 1;
    // Four fifths across lies in the right half of the screen, which is the throttle in tilt mode.
    engine::Vec2 at(w * 0.8f, 100.0f);
    engine::Director::shared().touchDispatcher().touchesBegin(1, &id, &at.x, &at.y);
    // With no key down, several readings in a row must not let go of a pedal that a finger holds.
    frames(10);
    EXPECT_TRUE(layer_->accelHeld);
}

TEST_F(Keys, TheDriverTakesOverFromTheKeys)
{
    startIn(false);
    engine::Node* scene = layer_->hud;
    EXPECT_NE(scene->getChildByTag(KeyControls::kTag), nullptr);
    Autoplay::attach(layer_);
    // Attaching the driver has to remove the key reader, or two sources would set the same pedals.
    EXPECT_EQ(scene->getChildByTag(KeyControls::kTag), nullptr);
    const float startX = layer_->truck->position().x;
    frames(300);
    EXPECT_GT(layer_->truck->position().x, startX + 500.0f);
}

TEST_F(Keys, TheDriverFinishesALevelOnTheTouchButtonsToo)
{
    startIn(true);
    const std::int32_t coinsBefore = GameState::sharedGameState()->getCoins();
    Autoplay::attach(layer_);
    // 90 seconds of 60 steps are 5400 frames, the whole clock of the level, so the loop ends even
    // if the truck never arrives.
    for (int i = 0; i < 90 * 60 && !layer_->levelOver(); ++i)
        frames(1);
    const simulation::RunResult result = simulation::resultOf(layer_->simulation());
    EXPECT_EQ(result.outcome, simulation::Outcome::Passed);
    EXPECT_GT(result.score, 150);
    EXPECT_EQ(result.stars, GameManager::GetStarsCount(result.score));
    // Compared as a difference, so the coins of a new profile need not be zero.
    EXPECT_EQ(result.coins, GameState::sharedGameState()->getCoins() - coinsBefore)
        << "the profile has the run's coins";
}

} // namespace
