#pragma once

#include <functional>
#include <optional>

namespace engine {
class Director;
}

struct LoopSettings {
    bool fixedStep = false;          // headless: every frame is one animation interval
    std::optional<long long> frames; // stop after this many frames
    std::optional<double> seconds;   // stop after this much game time
};

struct LoopHooks {
    std::function<void(float)> frame;    // one frame of dt seconds
    std::function<bool()> pumpEvents;    // false: the player closed the game
    std::function<double()> now;         // seconds, monotonic
    std::function<void(double)> waitFor; // sleeps that many seconds, waking no earlier
    // How long nothing will change unless an event comes (empty: something always does),
    // and a sleep that an event cuts short.
    std::function<double()> idleTime;
    std::function<void(double)> waitForEvent;
};

// Runs frames until the director ends, the events say quit, or a limit is reached; returns
// the number of frames run.
long long runMainLoop(engine::Director& director, const LoopSettings& settings, const LoopHooks& hooks);
