#pragma once

#include <memory>
#include <string>

struct LaunchOptions;
namespace engine {
class SdlPlatform;
}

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
    // The drawable is now width x height pixels.
    virtual void resize(int /*width*/, int /*height*/) {}
    // A windowed run hands over its window before the start (for screenshots the game asks for).
    virtual void attachWindow(engine::SdlPlatform&, const std::string& /*dataDir*/) {}
};

std::unique_ptr<HostedApp> makeSampleApp();
std::unique_ptr<HostedApp> makeGameApp(const LaunchOptions& options);
