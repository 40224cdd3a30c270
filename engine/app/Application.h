#pragma once

namespace engine {

// The game's application object: the host creates one and calls run() once the
// director has its view; after that the host reports going to the background and back.
// There is one per process.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool initInstance() { return true; }
    // Builds the first scene; false ends the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The live instance, null before one is made.
    static Application* sharedApplication();

    // Instance set-up, then the launch handler, once. Frames come from the host afterwards.
    // Returns 0 when both succeeded.
    int run();
    bool hasLaunched() const { return launched_; }

private:
    bool launched_ = false;
};

} // namespace engine
