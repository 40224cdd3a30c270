#include "DesktopGame.h"
#include "LaunchOptions.h"

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    // Under a file-size limit a save then fails like any other, and says so, instead of the
    // signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    const LaunchParse parsed = parseLaunchOptions(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "cragtrek: %s\n\n%s", parsed.error.c_str(), launchUsage("cragtrek").c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(launchUsage("cragtrek").c_str(), stdout);
        return 0;
    }
    return runDesktopGame(parsed.options);
}
