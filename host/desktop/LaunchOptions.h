#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line of the desktop game asked for.
struct LaunchOptions {
    std::string dataDir;  // save file location; empty: the platform default
    std::string assetDir; // asset root; empty: found beside the executable or in the source tree
    std::string language; // empty: the device language
    int level = 0;        // a level number starts straight in a driving scene; 0 the normal start
    bool headless = false;
    std::optional<long long> frames; // stop after this many frames
    std::optional<double> seconds;   // stop after this much game time
    std::string screenshot;          // PNG of the last frame
    std::optional<std::uint32_t> seed;
    bool autoplay = false;
    std::string dumpLevel;    // JSON of the level as laid for the seed, then stop
    std::string record;       // the replay of each run played is written here
    std::string replay;       // a replay to play back instead of the game
    std::optional<int> hasGS; // a fixed answer to every hasGS question; none: no adverts
    bool verbose = false;     // debug lines to standard error
    int width = 1136;
    int height = 640;
    bool sizeGiven = false; // --size: this run only, the remembered size otherwise
    bool fullscreen = false;
    bool sample = false; // the engine sample instead of the game
    bool help = false;
};

struct LaunchParse {
    LaunchOptions options;
    std::string error; // empty when the command line was good
    bool ok() const { return error.empty(); }
};

LaunchParse parseLaunchOptions(int argc, const char* const* argv);
std::string launchUsage(const char* program);
