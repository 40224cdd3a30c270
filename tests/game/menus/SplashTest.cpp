/*
 * Runs the splash screen on a stage and checks when and how it gives way to the main menu: by
 * itself between 2.9 and 3.6 seconds, with the frame rate shown only after enough taps, and on
 * time even if the privacy link is pressed. The tap count is static and outlives a scene, so it is
 * zeroed before a scene is shown.
 */
#include "../flow/ScreenStage.h"

#include "menus/LinkSettings.h"
#include "menus/mainMenuLayer.h"
#include "menus/splashLayer.h"

#include "engine/ui/MenuItemLabel.h"

namespace {

class SplashTest : public ScreenStage {
protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        splashLayer::tapCount = 0;
        show(splashLayer::scene());
    }
};

TEST_F(SplashTest, LeavesForTheMainMenuAfterThreeSecondsWithoutTheFrameRate)
{
    seconds(2.9f);
    EXPECT_NE(find<splashLayer>(), nullptr);
    EXPECT_EQ(find<mainMenuLayer>(), nullptr);
    seconds(0.7f);
    EXPECT_NE(find<mainMenuLayer>(), nullptr);
    EXPECT_EQ(find<splashLayer>(), nullptr);
    EXPECT_FALSE(engine::Director::shared().isDisplayingStats());
}

TEST_F(SplashTest, TheTenthTapTurnsOnTheFrameRate)
{
    for (int taps : {9, 10}) {
        SCOPED_TRACE(taps);
        engine::Director::shared().setDisplayStats(false);
        splashLayer::tapCount = 0;
        show(splashLayer::scene());
        for (int i = 0; i < taps; ++i)
            tap({100, 200});
        seconds(3.6f);
        ASSERT_NE(find<mainMenuLayer>(), nullptr);
        EXPECT_EQ(engine::Director::shared().isDisplayingStats(), taps == 10);
    }
}

TEST_F(SplashTest, PrivacyLinkOpensThePageAndTheTimerKeepsRunning)
{
    seconds(1.0f);
    auto* link = find<engine::MenuItemLabel>();
    press(link);
    EXPECT_EQ(host.count("openURL"), 1);
    EXPECT_EQ(host.lastLink(), LinkSettings::shared().privacyPolicy);
    EXPECT_FALSE(host.lastLink().empty());
    // 1.0 s before the press and 2.6 s after it add up to 3.6 s; a timer restarted by the press
    // would still be waiting.
    seconds(2.6f);
    EXPECT_NE(find<mainMenuLayer>(), nullptr);
}

} // namespace
