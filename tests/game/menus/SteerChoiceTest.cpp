/*
 * Shows the screen that asks how to steer and checks that a press stores the mode, clears the
 * pending flag and opens the level. The back key leads to level selection instead and keeps the
 * question pending.
 */
#include "../flow/ScreenStage.h"

#include "driving/mainSceneLayer.h"
#include "menus/ChooseSteerLayer.h"
#include "menus/ZoomButton.h"
#include "menus/levelLayer.h"

#include "engine/ui/Menu.h"

namespace {

class SteerChoiceTest : public ScreenStage {
protected:
    // The tilt and touch buttons, left to right.
    std::pair<ZoomButton*, ZoomButton*> open()
    {
        game().currentLevel = 1;
        game().steerChoicePending = true;
        show(ChooseSteerLayer::scene());
        auto* menu = find<engine::Menu>();
        return {static_cast<ZoomButton*>(menu->children()[0]), static_cast<ZoomButton*>(menu->children()[1])};
    }
};

TEST_F(SteerChoiceTest, EachButtonStoresItsModeAndOpensTheLevel)
{
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch);
        // Starts from the opposite mode, so the value read after the press can only have come from
        // the button.
        game().touchSteering = !touch;
        auto [tilt, touchButton] = open();
        EXPECT_LT(centreOf(tilt).x, centreOf(touchButton).x);
        press(touch ? touchButton : tilt);
        EXPECT_EQ(game().touchSteering, touch);
        EXPECT_FALSE(game().steerChoicePending);
        settle();
        EXPECT_NE(find<mainSceneLayer>(), nullptr);
    }
    EXPECT_FALSE(audio->played("click.mp3"));
}

TEST_F(SteerChoiceTest, PressedButtonsGrowByOneTenth)
{
    ZoomButton* tilt = open().first;
    touchDown(centreOf(tilt));
    seconds(0.2f);
    EXPECT_NEAR(tilt->scale(), 1.1f, 1e-4f);
}

TEST_F(SteerChoiceTest, BackKeyWaitsThenReturnsToLevelSelectionStillPending)
{
    open();
    // Pressed straight after opening, the back key is ignored; the second press, more than 0.7 s
    // later, is taken.
    backKey();
    settle();
    EXPECT_NE(find<ChooseSteerLayer>(), nullptr);
    seconds(0.7f);
    backKey();
    settle();
    EXPECT_NE(find<levelLayer>(), nullptr);
    EXPECT_TRUE(game().steerChoicePending);
}

} // namespace
