#pragma once

#include <memory>

struct LaunchOptions;

// What the desktop window runs: the game, or the engine sample. The host calls start once
// with the surface size, then runs frames and reports the window going to the background
// and coming back.
class HostedApp {
public:
    virtual ~HostedApp() = default;
    virtual void start(int frameWidth, int frameHeight) = 0;
    virtual void frame(float dt) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

std::unique_ptr<HostedApp> makeSampleApp();
std::unique_ptr<HostedApp> makeGameApp(const LaunchOptions& options);
