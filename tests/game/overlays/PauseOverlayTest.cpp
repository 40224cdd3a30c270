/*
 * Opens the pause overlay over a driven level and checks what it freezes, what it asks of the host
 * and where its buttons lead. Most tests go through pause(), which starts level 3, presses the
 * HUD's pause button and keeps the run in a member for later comparison. Buttons are then found by
 * their place in the overlay's column, and the recorded host calls show when banners and adverts
 * were asked for or hidden. The last tests build the overlay directly with services of their own.
 */
#include "OverlayStage.h"

#include "menus/PurchaseLayer.h"
#include "menus/adTimeLayer.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "overlays/PauseLayer.h"
#include "state/Language.h"

#include "engine/ui/MenuItemToggle.h"

namespace {

class PauseOverlayTest : public OverlayStage {
protected:
    PauseLayer* pause()
    {
        layer = drive(3);
        seconds(0.5f);
        // Pauses through the real HUD button, so the HUD's own bookkeeping, such as its hidden
        // button, is part of what the tests see.
        press(hud()->pauseButton);
        return find<PauseLayer>();
    }

    // Resume, restart, shop, main menu, level selection, share.
    enum Button { kResume, kRestart, kShop, kMenu, kLevels, kShare };
    // The enum's order is the column's order from the top, so both must change together. The
    // column is looked up anew on each call, and at() throws if the button is not there.
    ZoomButton* button(Button b) { return column(find<PauseLayer>()).at(b); }

    // The run last started by pause(); once a way out has replaced the scene, it serves only for
    // comparing addresses.
    mainSceneLayer* layer = nullptr;
};

TEST_F(PauseOverlayTest, PauseButtonFreezesTheRunUnderTheOverlay)
{
    PauseLayer* overlay = pause();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->gameLayer, layer);
    EXPECT_TRUE(game().paused);
    EXPECT_TRUE(layer->isSchedulerAndActionsPaused());
    EXPECT_FALSE(hud()->pauseButton->isVisible());
    EXPECT_EQ(host.count("showAD"), 1);
    EXPECT_EQ(overlay->opacity(), 64);

    const char* images[] = {"pause_resume.png", "pause_restart.png", "pass_shop.png",
                            "pause_menu.png",   "pass_choose.png",   "pass_share.png"};
    const std::vector<ZoomButton*> buttons = column(overlay);
    ASSERT_EQ(buttons.size(), 6u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(shows(buttons[i], images[i])) << images[i];
        if (i > 0) {
            // y grows upwards, so a button further down the column has the smaller y.
            EXPECT_GT(centreOf(buttons[i - 1]).y, centreOf(buttons[i]).y);
        }
    }
    EXPECT_EQ(spritesShowing(overlay, "paused.png"), 1);
}

TEST_F(PauseOverlayTest, ResumeWithinFiveSecondsAsksForNoAdvert)
{
    pause();
    // Time left is read after the pause, then again three seconds later; an unpaused clock would
    // have moved on.
    const std::int32_t timeLeft = layer->timeLeft();
    seconds(3.0f);
    EXPECT_EQ(layer->timeLeft(), timeLeft) << "the clock stands still";
    // Counted beforehand, since starting the run may already have hidden the banner; only the one
    // call made by resuming matters.
    const int hidden = host.count("hideAD");
    press(button(kResume));
    EXPECT_EQ(find<PauseLayer>(), nullptr);
    EXPECT_FALSE(game().paused);
    EXPECT_FALSE(layer->isSchedulerAndActionsPaused());
    EXPECT_TRUE(hud()->pauseButton->isVisible());
    EXPECT_EQ(hud()->pauseLayer, nullptr);
    EXPECT_EQ(host.count("hideAD"), hidden + 1);
    // Three seconds paused and five driven make eight, well past the five at which the overlay
    // asks for an advert, so its timer must have gone with it.
    seconds(5.0f);
    EXPECT_EQ(host.count("hasGS"), 0);

    press(hud()->pauseButton);
    EXPECT_NE(find<PauseLayer>(), nullptr) << "the HUD's buttons work again";
}

TEST_F(PauseOverlayTest, FiveSecondsPausedRunTheInterstitial)
{
    pause();
    // 4.9 s and then 0.2 s more put one check on each side of the five seconds.
    seconds(4.9f);
    EXPECT_EQ(host.count("hasGS"), 0);
    seconds(0.2f);
    EXPECT_EQ(host.count("hasGS"), 1);
    EXPECT_NE(find<adTimeLayer>(), nullptr);
    // The notice announcing the advert stays up for a second before the host is told to show it.
    seconds(1.0f);
    ASSERT_EQ(host.count("showIT"), 1);
    EXPECT_EQ(host.calls().back().code, 0);
}

TEST_F(PauseOverlayTest, SoundToggleReadsAndSetsBothVolumes)
{
    // Muted before the overlay is built, because the toggle picks its first state from the volume:
    // index 1 stands for sound off.
    engine::AudioEngine::shared().setBackgroundMusicVolume(0.0f);
    pause();
    auto* toggle = find<engine::MenuItemToggle>(find<PauseLayer>());
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->selectedIndex(), 1);
    press(toggle);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().backgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().effectsVolume(), 1.0f);
}

TEST_F(PauseOverlayTest, EachWayOutLeavesUnpaused)
{
    struct Case {
        Button button;
        // A plain function pointer, so the lambdas below capture nothing and look only at the
        // running scene.
        bool (*arrived)();
        bool banner; // the next screen shows the banner
    };
    const Case cases[] = {
        {kRestart, [] { return find<mainSceneLayer>() != nullptr && find<PauseLayer>() == nullptr; }, false},
        {kShop, [] { return find<PurchaseLayer>() != nullptr; }, true},
        {kMenu, [] { return find<mainMenuLayer>() != nullptr; }, true},
        {kLevels, [] { return find<levelLayer>() != nullptr; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Forgets the calls of the previous way out, so the search for the last banner call covers
        // this round alone.
        host.clear();
        pause();
        const int hidden = host.count("hideAD");
        press(button(c.button));
        EXPECT_FALSE(game().paused);
        EXPECT_GE(host.count("hideAD"), hidden + 1);
        // Checked before settle(), while the old layer still exists; its keypad must be off
        // already, so no key reaches it during the change of scene.
        EXPECT_FALSE(layer->isKeypadEnabled());
        settle();
        EXPECT_TRUE(c.arrived());
        EXPECT_EQ(game().currentLevel, 3);
        // Showing and hiding can both happen on the way, so only the last call tells whether the
        // banner is up on arrival: hidden after a restart, shown on the other three screens.
        std::string lastBannerCall;
        for (const RecordingHostBridge::Call& call : host.calls())
            if (call.name == "showAD" || call.name == "hideAD")
                lastBannerCall = call.name;
        EXPECT_EQ(lastBannerCall, c.banner ? "showAD" : "hideAD");
    }
}

TEST_F(PauseOverlayTest, RestartKeepsTheDrivingTrackPlaying)
{
    game().playBgAudio(true);
    pause();
    ASSERT_EQ(audio->lastMusic(), "bgaudio.mp3");
    // Drops the start of the track from the record, so a count of 0 means that the restart did not
    // begin it again.
    audio->clear();
    press(button(kRestart));
    settle();
    EXPECT_EQ(audio->count(engine::RecordingBackend::Op::PlayMusic), 0);
    EXPECT_NE(find<mainSceneLayer>(), layer);
}

TEST_F(PauseOverlayTest, ShareAsksTheHostAndStays)
{
    pause();
    press(button(kShare));
    EXPECT_EQ(host.count("shareME"), 1);
    EXPECT_NE(find<PauseLayer>(), nullptr);
}

// Built over a host of its own, the overlay asks that host and not the game's.
TEST_F(PauseOverlayTest, AsksTheHostItIsGiven)
{
    RecordingHostBridge otherHost;
    // The recording host is installed as the game's, so a call that went there instead of to the
    // given host would be counted and fail the sum of 0 below.
    HostBridge::install(&host);
    ScreenServices services = screen::services();
    services.host = &otherHost;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(PauseLayer::node(services));
    show(scene);
    EXPECT_EQ(otherHost.count("showAD"), 1);
    press(button(kShare));
    EXPECT_EQ(otherHost.count("shareME"), 1);
    EXPECT_EQ(host.count("showAD") + host.count("shareME"), 0);
}

TEST_F(PauseOverlayTest, SpeaksTheLanguageItIsGivenAsThatLanguageChanges)
{
    setLanguage("en");
    engine::HeadlessPlatform other(static_cast<int>(kW), static_cast<int>(kH));
    other.setDeviceLanguage("zh-CN");
    // The language is bound to the second platform, not the game's, which is set to English.
    const Language language(other);
    ScreenServices services = screen::services();
    services.language = &language;

    engine::Scene* scene = engine::Scene::create();
    PauseLayer* chinese = PauseLayer::node(services);
    scene->addChild(chinese);
    show(scene);
    EXPECT_EQ(spritesShowing(chinese, "paused-cn.png"), 1);
    EXPECT_TRUE(shows(column(chinese).at(kResume), "pause_resume-cn.png"));
    EXPECT_TRUE(says(chinese, "幽灵：开"));
    EXPECT_FALSE(says(chinese, "Ghost: on"));

    // The same services and language object are used again; only the device behind them has
    // changed, and an overlay built now must follow it.
    other.setDeviceLanguage("en");
    PauseLayer* english = PauseLayer::node(services);
    scene->addChild(english);
    seconds(0.1f);
    EXPECT_EQ(spritesShowing(english, "paused.png"), 1);
    EXPECT_TRUE(says(english, "Ghost: on"));
}

} // namespace
