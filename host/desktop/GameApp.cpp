#include "HostedApp.h"

// The game's start path is not wired to the desktop yet; until it is, the window shows the
// engine sample.
std::unique_ptr<HostedApp> makeGameApp(const LaunchOptions&) { return makeSampleApp(); }
