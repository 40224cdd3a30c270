/*
 * Applies the stored settings to the window, sound, language, steering and keys, and records
 * changes back into the store. attach() comes once the window is open and applies them for the
 * first time; until then platform_ is null, and the fullscreen and language setters only edit the
 * store. Setters edit the store before they apply anything, and save() is a separate step.
 */
#include "LiveSettings.h"

#include "SettingsFile.h"
#include "SettingsStore.h"

#include "LaunchOptions.h"

#include "menus/SoundSwitch.h"
#include "state/GameManager.h"
#include "state/KeyBindings.h"

#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdlib>

// Either variable may be unset; pathFor() takes null for that.
std::string LiveSettings::defaultPath()
{
    return settingsFile::pathFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

const DesktopSettings& LiveSettings::settings() const { return store_.settings(); }

engine::SdlPlatform::WindowOptions LiveSettings::windowOptions(const LaunchOptions& options) const
{
    engine::SdlPlatform::WindowOptions window;
    const DesktopSettings& s = settings();
    window.width = options.sizeGiven ? options.width : s.windowWidth;
    window.height = options.sizeGiven ? options.height : s.windowHeight;
    // The option can switch fullscreen on for this run; without it the saved choice counts.
    window.fullscreen = options.fullscreen || s.fullscreen;
    return window;
}

void LiveSettings::attach(engine::SdlPlatform& platform, const LaunchOptions& options)
{
    platform_ = &platform;
    fullscreenNow_ = platform.isFullscreen();
    // The opening size is the baseline for windowChanged(), so a size given on the command line is
    // not taken for the player's resize.
    platform.windowSize(windowWidthNow_, windowHeightNow_);
    // The command line's language wins, so the saved one is applied only without it.
    if (options.language.empty() && !settings().language.empty())
        platform.setLanguageOverride(settings().language);
    applySound();
    applySteering();
    applyKeys();
}

void LiveSettings::windowChanged()
{
    if (!platform_)
        return;
    const bool full = platform_->isFullscreen();
    // A change of mode is kept without reading the size. From 1136x640 into fullscreen and back,
    // the remembered size stays 1136x640, so the return to it stores nothing.
    if (full != fullscreenNow_) {
        fullscreenNow_ = full;
        store_.edit().fullscreen = full;
        return;
    }
    int w = 0, h = 0;
    platform_->windowSize(w, h);
    // Only a size the player gave the window: a fullscreen one is the screen's.
    if (full || (w == windowWidthNow_ && h == windowHeightNow_) || w < DesktopSettings::kMinWindowWidth ||
        h < DesktopSettings::kMinWindowHeight)
        return;
    windowWidthNow_ = w;
    windowHeightNow_ = h;
    store_.edit().windowWidth = w;
    store_.edit().windowHeight = h;
}

void LiveSettings::setMusicVolume(int percent)
{
    store_.edit().musicVolume = percent;
    applySound();
}

void LiveSettings::setSoundVolume(int percent)
{
    store_.edit().soundVolume = percent;
    applySound();
}

void LiveSettings::setFullscreen(bool on)
{
    store_.edit().fullscreen = on;
    if (platform_)
        platform_->setFullscreen(on);
}

void LiveSettings::setLanguage(const std::string& code)
{
    store_.edit().language = code;
    if (platform_)
        platform_->setLanguageOverride(code);
}

void LiveSettings::setSteering(SteeringChoice choice)
{
    store_.edit().steering = choice;
    applySteering();
}

void LiveSettings::setKeys(const KeyBindings& bindings)
{
    const KeyBindings defaults = KeyBindings::defaults();
    std::vector<std::pair<std::string, std::string>> changed;
    for (int a = 0; a < KeyBindings::kActionCount; ++a) {
        const auto action = static_cast<KeyAction>(a);
        const auto mine = bindings.inputsOf(action);
        const auto usual = defaults.inputsOf(action);
        // The four-iterator form compares lengths too, and order counts: the same inputs in
        // another order are kept as changed.
        if (!std::equal(mine.begin(), mine.end(), usual.begin(), usual.end()))
            changed.emplace_back(KeyBindings::info(action).token, bindings.valueText(action));
    }
    store_.edit().keys = std::move(changed);
}

bool LiveSettings::save() { return store_.save(); }

const std::string& LiveSettings::saveProblem() const { return store_.saveProblem(); }

void LiveSettings::applySound() const
{
    // Percent to a factor: 75 becomes 0.75.
    const float music = static_cast<float>(settings().musicVolume) / 100.0f;
    const float effects = static_cast<float>(settings().soundVolume) / 100.0f;
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.setBackgroundMusicVolume(music);
    audio.setEffectsVolume(effects);
    soundSwitch::setOnVolumes(music, effects);
}

void LiveSettings::applyKeys() const
{
    // Starts from the defaults, so actions absent from the settings keep theirs, and replaces the
    // live bindings in one assignment at the end.
    KeyBindings bindings = KeyBindings::defaults();
    // The file's reading already refused what these would not take.
    for (const auto& [token, value] : settings().keys)
        if (const auto action = KeyBindings::actionFromToken(token))
            bindings.readValue(*action, value);
    KeyBindings::current() = bindings;
}

void LiveSettings::applySteering() const
{
    GameManager* manager = GameManager::sharedGameManager();
    const SteeringChoice choice = settings().steering;
    // With Ask, touchSteering keeps the value it has and only the fixed flag is cleared.
    manager->steerChoiceFixed = choice != SteeringChoice::Ask;
    if (choice != SteeringChoice::Ask)
        manager->touchSteering = choice == SteeringChoice::Buttons;
}
