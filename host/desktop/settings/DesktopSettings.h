#pragma once

#include <string>
#include <utility>
#include <vector>

// How the desktop drives a level. A phone tilts or shows buttons; a desktop has no tilt
// sensor, so the tilt mode becomes the mouse on the screen's halves (right accelerates,
// left brakes) with the keys or the stick pitching the truck, and the button mode shows
// the four on-screen buttons, which the mouse presses and the keys hold.
enum class SteeringChoice { Ask, Mouse, Buttons };

// What the desktop player chose, kept in settings.ini beside (never inside) the profile.
struct DesktopSettings {
    static constexpr int kMinWindowWidth = 480;
    static constexpr int kMinWindowHeight = 320;
    static constexpr int kMaxWindowSide = 16384;

    int musicVolume = 100; // percent
    int soundVolume = 100; // percent
    bool fullscreen = false;
    int windowWidth = 1136; // the windowed size, also while fullscreen
    int windowHeight = 640;
    std::string language; // "" follows the desktop; else "en" or "zh"
    SteeringChoice steering = SteeringChoice::Ask;
    // The [keys] section: an action's token and its inputs as the key bindings write them,
    // for the actions the player changed.
    std::vector<std::pair<std::string, std::string>> keys;

    friend bool operator==(const DesktopSettings&, const DesktopSettings&) = default;
};
