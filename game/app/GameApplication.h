#pragma once

#include "engine/app/Application.h"

// The game's application object: opens the first screen and reacts to the host going to
// the background and coming back. Made once by the native start; lives as long as the
// process.
class GameApplication : public engine::Application {
public:
    ~GameApplication() override;

    bool initInstance() override { return true; }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
