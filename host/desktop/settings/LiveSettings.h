#pragma once

#include "DesktopSettings.h"

#include "engine/platform/sdl/SdlPlatform.h"

class KeyBindings;
class SettingsStore;
struct LaunchOptions;

// The settings at work in a windowed run: applied to the window, the sound and the game at
// start, changed by the settings screen, and kept when the player resizes the window or
// toggles fullscreen. The command line's choices hold for its run only.
class LiveSettings {
public:
    explicit LiveSettings(SettingsStore& store) : store_(store) {}

    // Where settings live for this process: the XDG rules over its environment.
    static std::string defaultPath();

    engine::SdlPlatform::WindowOptions windowOptions(const LaunchOptions& options) const;
    // After the window opened: the sound, the language, the steering and the keys.
    void attach(engine::SdlPlatform& platform, const LaunchOptions& options);
    // The window changed size or left or entered fullscreen (by the player or by us).
    void windowChanged();

    const DesktopSettings& settings() const;
    void setMusicVolume(int percent);
    void setSoundVolume(int percent);
    void setFullscreen(bool on);
    void setLanguage(const std::string& code);
    void setSteering(SteeringChoice choice);
    // Kept as the actions whose inputs differ from the defaults, so that a later version's
    // new defaults still reach the others.
    void setKeys(const KeyBindings& bindings);

    // Keeps what changed; false (and saveProblem() says why) when it could not be kept.
    bool save();
    const std::string& saveProblem() const;

private:
    void applySound() const;
    void applySteering() const;
    void applyKeys() const;

    SettingsStore& store_;
    engine::SdlPlatform* platform_ = nullptr;
    bool fullscreenNow_ = false;
    int windowWidthNow_ = 0;
    int windowHeightNow_ = 0;
};
