/*
 * Drives the settings screen with clicks and key presses in a window and follows each choice to
 * where it takes effect: the audio, the steering, the language and the key bindings. item() finds
 * a control by row and part, live_ holds the settings in use, and the file at store_ is read back
 * to see what was kept. Choices act at once but are written when the screen closes, so a test
 * clicks back before it reads the file. A new language replaces the main menu and the pause
 * overlay, so pointers to those go out of date.
 */
#include "support/WindowStage.h"

#include "settings/KeysPage.h"
#include "settings/SettingsFile.h"

#include "driving/mainSceneLayer.h"
#include "menus/ZoomButton.h"
#include "overlays/PauseLayer.h"
#include "overlays/mainSceneHud.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemToggle.h"

namespace {

class SettingsScreenTest : public WindowStage {
protected:
    // Numbers the rows for item(). The keys button and back are asked for with part 0.
    enum Row { kMusic, kSound, kFullscreen, kLanguage, kSteering, kKeysButton, kBack };
    void TearDown() override
    {
        // The bindings are shared by the whole program, so a key remapped in one test would still
        // be in force in the next.
        KeyBindings::current() = KeyBindings::defaults();
        WindowStage::TearDown();
    }
    enum Part { kLess, kValue, kMore };
};

TEST_F(SettingsScreenTest, TheMouseChangesTheSettingsAndTheyOutliveTheRun)
{
    openSettings();
    mainMenuLayer* menu = find<mainMenuLayer>();
    EXPECT_FALSE(menu->mainMenu->isEnabled()) << "the main menu hears nothing under the settings";
    photograph("settings-480x320-en");

    // The volumes start at 100 and move by 10: music goes to 90, 100 and 90, and sound takes four
    // steps down to 60.
    click(item(kMusic, kLess));
    click(item(kMusic, kMore));
    click(item(kMusic, kLess));
    for (int i = 0; i < 4; ++i)
        click(item(kSound, kLess));
    click(item(kSteering, kValue));
    EXPECT_EQ(live_.settings().musicVolume, 90);
    EXPECT_EQ(live_.settings().soundVolume, 60);
    // The engine takes volumes from 0 to 1, so 90 becomes 0.9, and it has them before anything is
    // saved.
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().backgroundMusicVolume(), 0.9f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().effectsVolume(), 0.6f);
    EXPECT_TRUE(GameManager::sharedGameManager()->steerChoiceFixed);
    EXPECT_FALSE(GameManager::sharedGameManager()->touchSteering) << "keys and mouse is the tilt mode";
    EXPECT_FALSE(std::filesystem::exists(store_.path())) << "kept when the screen closes";

    click(item(kBack, 0));
    EXPECT_EQ(find<SettingsScreen>(), nullptr);
    EXPECT_TRUE(menu->mainMenu->isEnabled());
    const DesktopSettings kept = settingsFile::read(store_.path()).settings;
    EXPECT_EQ(kept.musicVolume, 90);
    EXPECT_EQ(kept.soundVolume, 60);
    EXPECT_EQ(kept.steering, SteeringChoice::Mouse);

    // The main menu's sound switch silences the sound and brings back the chosen volumes.
    auto* soundSwitch = find<engine::MenuItemToggle>(menu);
    ASSERT_NE(soundSwitch, nullptr);
    click(soundSwitch);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().backgroundMusicVolume(), 0.0f);
    click(soundSwitch);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().backgroundMusicVolume(), 0.9f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().effectsVolume(), 0.6f);
}

TEST_F(SettingsScreenTest, ANewLanguageRebuildsTheScreensAtOnce)
{
    openSettings();
    click(item(kLanguage, kMore));
    EXPECT_EQ(live_.settings().language, "en");
    click(item(kLanguage, kMore));
    // The screens are replaced while this runs, so the menu and the settings are looked up again
    // below.
    run(0.2f);
    EXPECT_EQ(live_.settings().language, "zh");
    EXPECT_TRUE(GameManager::isCN());
    ASSERT_NE(find<mainMenuLayer>(), nullptr);
    ASSERT_NE(find<SettingsScreen>(), nullptr) << "the settings stay open over the new main menu";
    photograph("settings-480x320-zh");
    click(item(kBack, 0));
    EXPECT_EQ(settingsFile::read(store_.path()).settings.language, "zh");
}

TEST_F(SettingsScreenTest, ANewLanguageFromThePauseOverlayRelabelsTheRunUnderIt)
{
    GameManager::sharedGameManager()->currentLevel = 4;
    engine::Director::shared().replaceScene(mainSceneLayer::scene2());
    run(1.0f);
    mainSceneLayer* level = find<mainSceneLayer>();
    ASSERT_NE(level, nullptr);
    pressKey(SDL_SCANCODE_P);
    PauseLayer* pause = find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    // Kept, so that no later overlay is made at its address.
    pause->retain();
    // The step count is taken while paused: it must be the same after the change of language and
    // grow only when play goes on.
    const int steps = level->simulation().steps();
    engine::Node* button = pause->getChildByTag(settingsButton::kTag);
    ASSERT_NE(button, nullptr);
    click(button->children().front());
    ASSERT_NE(find<SettingsScreen>(), nullptr);

    click(item(kLanguage, kMore));
    click(item(kLanguage, kMore));
    run(0.2f);
    ASSERT_EQ(live_.settings().language, "zh");
    EXPECT_EQ(find<mainSceneLayer>(), level) << "the same run, not a new one";
    EXPECT_EQ(level->simulation().steps(), steps) << "still paused";
    mainSceneHud* hud = find<mainSceneHud>();
    ASSERT_NE(hud->levelBoard, nullptr);
    EXPECT_EQ(hud->levelBoard->mainLabel->string(), "4") << "the level board in Chinese";
    EXPECT_FALSE(hud->levelBoard->isVisible()) << "hidden under the overlay as before";
    PauseLayer* relabelled = find<PauseLayer>();
    ASSERT_NE(relabelled, nullptr);
    EXPECT_NE(relabelled, pause) << "the pause overlay is made anew";
    // The retain above keeps the old overlay readable; having no parent shows that it has left the
    // scene.
    EXPECT_EQ(pause->parent(), nullptr);
    // Balances the retain, so the old overlay may not be used from here on.
    pause->release();
    EXPECT_EQ(hud->pauseLayer, relabelled);
    // Textures are compared by address: the new title must use the very one cached under the
    // Chinese file name.
    const engine::Texture2D* cnTitle = engine::TextureCache::shared().textureForKey("paused-cn.png");
    ASSERT_NE(cnTitle, nullptr);
    // The title is the overlay's first child; if another kind of node came first, the cast would
    // give null and the test would stop.
    auto* title = dynamic_cast<engine::Sprite*>(relabelled->children().front());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->texture(), cnTitle) << "the overlay's title in Chinese";
    ASSERT_NE(find<SettingsScreen>(), nullptr);
    EXPECT_EQ(find<SettingsScreen>()->parent(), relabelled) << "the settings stay open over it";
    photograph("settings-over-pause-480x320-zh");

    click(item(kBack, 0));
    EXPECT_EQ(find<SettingsScreen>(), nullptr);
    photograph("pause-relabelled-480x320-zh");
    pressKey(SDL_SCANCODE_P);
    EXPECT_EQ(find<PauseLayer>(), nullptr);
    EXPECT_FALSE(GameManager::sharedGameManager()->paused);
    run(0.5f);
    EXPECT_GT(level->simulation().steps(), steps) << "the run goes on";
    EXPECT_TRUE(hud->levelBoard->isVisible());
}

TEST_F(SettingsScreenTest, KeysAreRemappedByPressingThemWithAWarningForAKeyInUse)
{
    openSettings();
    // Keys work the screen too: the focus starts on the music volume (the first key shows
    // the ring the click hid), left is its arrow.
    pressKey(SDL_SCANCODE_LEFT);
    pressKey(SDL_SCANCODE_LEFT);
    pressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(live_.settings().musicVolume, 90);

    click(item(kKeysButton, 0));
    KeysPage* page = find<KeysPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    photograph("settings-keys-480x320-en");
    // The last menu belongs to no action: its first child resets the keys and its last one leaves
    // the page.
    const std::vector<engine::Menu*> menus = menusOf(page);
    // The boards run through the actions in order; the seven menu moves come first.
    engine::Node* accelerate = menus[7]->children().front();
    click(accelerate);
    EXPECT_TRUE(page->capturing());
    pressKey(SDL_SCANCODE_R);
    EXPECT_FALSE(page->capturing());
    // A reference to the bindings in force, so the checks through it see each later change without
    // fetching them again.
    const KeyBindings& keys = KeyBindings::current();
    EXPECT_TRUE(keys.matches(KeyAction::Accelerate, engine::InputCode::key(engine::Key::R)));
    EXPECT_FALSE(keys.matches(KeyAction::Accelerate, engine::InputCode::key(engine::Key::Right)));
    EXPECT_TRUE(keys.matches(KeyAction::Accelerate, engine::InputCode::pad(engine::PadButton::RightTrigger)))
        << "a key takes the place of keys only";
    photograph("settings-keys-conflict-480x320-en");

    // Escape gives up waiting and leaves the binding; Delete leaves the action without keys.
    click(accelerate);
    pressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(page->capturing());
    EXPECT_NE(find<SettingsScreen>(), nullptr);
    EXPECT_TRUE(keys.matches(KeyAction::Accelerate, engine::InputCode::key(engine::Key::R)));
    click(accelerate);
    pressKey(SDL_SCANCODE_DELETE);
    EXPECT_TRUE(keys.inputsOf(KeyAction::Accelerate).empty());

    click(menus.back()->children().front());
    EXPECT_EQ(keys, KeyBindings::defaults()) << "reset to defaults";
    click(accelerate);
    pressKey(SDL_SCANCODE_X);
    click(menus.back()->children().back());
    // Leaving the page only hides it, so the pointer can still be asked; the screen itself closes
    // with the next click.
    EXPECT_FALSE(page->isVisible());
    click(item(kBack, 0));
    EXPECT_EQ(find<SettingsScreen>(), nullptr);

    const DesktopSettings kept = settingsFile::read(store_.path()).settings;
    // Only the action that differs from the defaults is written. Its two pad inputs stay, and X
    // takes the place of its keys.
    const std::vector<std::pair<std::string, std::string>> changed{{"accelerate", "PadRT, PadDpadRight, X"}};
    EXPECT_EQ(kept.keys, changed);
    // The next start plays with them.
    KeyBindings::current() = KeyBindings::defaults();
    // With the shared bindings back at the defaults, X can come only from the file, through a new
    // store and attach.
    SettingsStore again(store_.path());
    LiveSettings(again).attach(platform_, LaunchOptions{});
    EXPECT_TRUE(KeyBindings::current().matches(KeyAction::Accelerate, engine::InputCode::key(engine::Key::X)));
}

// The widest screen. (The offscreen video driver keeps a window's first drawing surface, so
// the window starts at its largest and only shrinks.)
class WideSettingsScreenTest : public SettingsScreenTest {
protected:
    // At a design height of 320, a window of 900 by 400 shows 900 * 320 / 400 = 720 units across,
    // the width in the picture names.
    int width() const override { return 900; }
    int height() const override { return 400; }
};

TEST_F(WideSettingsScreenTest, LaysOutAtTheWidestScreenAndSurvivesAResize)
{
    openSettings();
    photograph("settings-720x320-en");
    click(item(kLanguage, kMore));
    click(item(kLanguage, kMore));
    run(0.2f);
    ASSERT_TRUE(GameManager::isCN());
    photograph("settings-720x320-zh");

    // The main menu under it is built again at the new width, with the settings over it.
    resizeWindow(600, 400);
    // 600 * 320 / 400 gives the 480.
    EXPECT_EQ(sharedView().designResolutionSize().width, 480.0f);
    ASSERT_NE(find<SettingsScreen>(), nullptr);
    // The rebuilt main menu must be switched off as the first one was, because the settings still
    // lie over it.
    EXPECT_FALSE(find<mainMenuLayer>()->mainMenu->isEnabled());
    click(item(kBack, 0));
    EXPECT_EQ(find<SettingsScreen>(), nullptr);
    EXPECT_TRUE(find<mainMenuLayer>()->mainMenu->isEnabled());
}

} // namespace
