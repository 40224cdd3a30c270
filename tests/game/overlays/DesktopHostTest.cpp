// The desktop host as the game meets it: no advert ever shows, sharing and links report
// back to the player on the screen.
#include "OverlayStage.h"

#include "DesktopHostBridge.h"
#include "menus/adTimeLayer.h"
#include "menus/mainMenuLayer.h"
#include "overlays/HostNotice.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/PauseLayer.h"

#include "engine/scene/Label.h"

#include <chrono>
#include <thread>

namespace {

class DesktopHostTest : public OverlayStage {
protected:
    void SetUp() override
    {
        OverlayStage::SetUp();
        // Replaces the host that the base stage works with, so the tests below see the real
        // desktop answers rather than recorded calls.
        HostBridge::install(&desktop);
    }
    void TearDown() override
    {
        // Uninstalled while the member is still alive, so no pointer to it stays behind once the
        // fixture is destroyed.
        HostBridge::install(nullptr);
        OverlayStage::TearDown();
    }

    // The text of the notice up now, empty if none.
    static std::string notice()
    {
        // Looks only at direct children of the running scene; a notice that has run its time is
        // gone from there and gives an empty string.
        engine::Node* band = engine::Director::shared().runningScene()->getChildByTag(HostNotice::kTag);
        if (!band)
            return {};
        auto* label = find<engine::Label>(band);
        return label ? label->string() : std::string();
    }

    bool logged(const std::string& prefix) const
    {
        // rfind with position 0 can match only at the start of the line, so the prefix found
        // further inside a line does not count.
        for (const std::string& line : log.lines())
            if (line.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    DesktopHostBridge desktop;
};

TEST_F(DesktopHostTest, ADefaultRunNeverShowsAnAdvertOrTheVideoButton)
{
    struct Case {
        int level;
        simulation::Outcome outcome;
    };
    // One passed and one wrecked run, since each outcome brings its own result overlay; in both
    // the fifth button must be sharing and not a video.
    for (const Case c : {Case{4, simulation::Outcome::Passed}, Case{5, simulation::Outcome::Wrecked}}) {
        SCOPED_TRACE(c.level);
        endRunQuietly(drive(c.level));
        hud()->showPassLayer(fixture::runEnding(c.level, c.outcome, 100));
        // Where an interstitial's one-second notice would be up.
        seconds(2.5f);
        EXPECT_EQ(find<adTimeLayer>(), nullptr);
        const std::vector<ZoomButton*> buttons = column(find<PassLevelLayer>());
        ASSERT_EQ(buttons.size(), 5u);
        EXPECT_TRUE(shows(buttons[4], "pass_share.png"));
        EXPECT_FALSE(shows(buttons[4], "double_video.png") || shows(buttons[4], "pass_level_video.png"));
    }

    drive(3);
    seconds(0.5f);
    press(hud()->pauseButton);
    ASSERT_NE(find<PauseLayer>(), nullptr);
    // The pause overlay asks for its advert after five seconds, so 5.5 s is past the point where
    // one would appear.
    seconds(5.5f);
    EXPECT_EQ(find<adTimeLayer>(), nullptr);

    show(mainMenuLayer::scene());
    seconds(10.5f);
    EXPECT_EQ(find<adTimeLayer>(), nullptr);

    // The first line proves that the host was asked and answered; without it, a missing advert
    // could also mean that the question was never put.
    EXPECT_TRUE(logged("hasGS 2: 0"));
    EXPECT_FALSE(logged("showIT"));
}

TEST_F(DesktopHostTest, ShareAsksTheWindowForOneShotAndSaysWhereItWent)
{
    endRunQuietly(drive(2));
    hud()->showPassLayer(fixture::runEnding(2, simulation::Outcome::Passed));
    seconds(2.6f);
    press(column(find<PassLevelLayer>())[4]);
    EXPECT_TRUE(desktop.takeShareRequest());
    // Taking the request also clears it, so a second call finds nothing until the button is
    // pressed again.
    EXPECT_FALSE(desktop.takeShareRequest()) << "one press, one shot";

    desktop.shareSaved("/home/player/Pictures/cragtrek_1.png");
    EXPECT_EQ(notice(), "Screenshot saved to /home/player/Pictures/cragtrek_1.png");
    // 1.9 s and then 0.2 s more make 2.1 s, one check on each side of the two seconds a notice
    // stays.
    seconds(1.9f);
    EXPECT_FALSE(notice().empty());
    seconds(0.2f);
    EXPECT_TRUE(notice().empty()) << "shown for two seconds";

    desktop.shareFailed("can not write /x.png");
    EXPECT_EQ(notice(), "The screenshot could not be saved: can not write /x.png");
    EXPECT_TRUE(log.contains("can not save the screenshot: can not write /x.png"));
}

TEST_F(DesktopHostTest, ALinkThatCannotOpenIsShown)
{
    show(mainMenuLayer::scene());
    {
        DesktopHostBridge missing({}, "/nonexistent/opener");
        missing.openURL("https://example.org/");
        EXPECT_NE(notice().find("could not be opened"), std::string::npos) << notice();
    }
    // Outlasts the previous notice, so the text read next belongs to the next link.
    seconds(2.1f);
    {
        DesktopHostBridge refusing({}, "/nonexistent/opener");
        refusing.openURL("javascript:alert(1)");
        EXPECT_NE(notice().find("not a web address"), std::string::npos) << notice();
        EXPECT_TRUE(log.contains("openURL refused: not a web link"));
    }
    seconds(2.1f);
    // The command starts but exits with a failure, so the error is known only later, unlike the
    // two cases above, which report within openURL.
    DesktopHostBridge failing({}, "false");
    failing.openURL("https://example.org/");
    // The command runs in real time, which the stage's clock does not advance, hence the real
    // sleep: at most 200 rounds of 10 ms, about two seconds. update() is what picks up the exit
    // and raises the notice. The earlier notice must be gone by now, or the loop would end at
    // once.
    for (int i = 0; i < 200 && notice().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        failing.update();
    }
    EXPECT_NE(notice().find("false failed"), std::string::npos) << notice();
}

} // namespace
