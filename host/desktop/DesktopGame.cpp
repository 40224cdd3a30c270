/*
 * Runs the desktop game from its parsed options: the asset folder is checked first, then seed,
 * recording and replay are set up, and the run goes on either headless or in a window. Both ways
 * build a platform on the stack, hand it to the shared director, drive the app through the main
 * loop's hooks and take the platform back before it is destroyed. The platform needs its asset
 * root and writable folder before the director gets it, and the director must be reset while the
 * platform still exists. The result is the process's exit status.
 */
#include "DesktopGame.h"

#include "AssetCheck.h"
#include "AssetRoot.h"
#include "DataDirectory.h"
#include "HostedApp.h"
#include "LaunchOptions.h"
#include "MainLoop.h"
#include "ReplayRun.h"
#include "Screenshot.h"
#include "settings/LiveSettings.h"
#include "settings/SettingsScreen.h"
#include "settings/SettingsStore.h"

#include "app/FirstScene.h"
#include "app/HeadlessAutoplay.h"
#include "app/NativeStart.h"
#include "driving/mainSceneLayer.h"
#include "replay/RecordTarget.h"
#include "replay/Replay.h"
#include "simulation/LevelDump.h"
#include "state/GameState.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RandomSeed.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <stb_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr const char* kWindowIcon = "icon.png";
// A run that could not keep its progress must not look like one that did.
constexpr int kProgressNotSaved = 3;

std::string dataDirectoryFor(const LaunchOptions& options)
{
    const DataDirectory data = findDataDirectory(options.dataDir);
    if (data.dir.empty())
        std::fprintf(stderr, "cragtrek: there is no data directory (%s): progress will not be saved\n",
                     data.problem.c_str());
    return data.dir;
}

// A run that already failed keeps its own status; only a 0 is turned into kProgressNotSaved.
int savedStatus(int status)
{
    if (!GameState::sharedSaveFailed())
        return status;
    std::fprintf(stderr, "cragtrek: progress could not be saved: %s\n",
                 GameState::sharedGameState()->lastSaveProblem().c_str());
    return status == 0 ? kProgressNotSaved : status;
}

void setWindowIcon(engine::SdlPlatform& platform)
{
    const std::vector<std::uint8_t> png = engine::FileUtils::shared().readFile(kWindowIcon);
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the pixels are RGBA. A
    // missing or undecodable icon leaves the window as it is.
    stbi_uc* rgba =
        png.empty() ? nullptr : stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    if (!rgba)
        return;
    platform.setWindowIcon(rgba, w, h);
    stbi_image_free(rgba);
}

std::string executableDir()
{
    // SDL hands over a string the caller must free. Without one the empty result makes the asset
    // search start from the working directory.
    char* base = SDL_GetBasePath();
    if (!base)
        return {};
    std::string dir = base;
    SDL_free(base);
    return dir;
}

// Lays the level as a run with this seed would and writes it out; nothing is stepped.
bool dumpLevel(const LaunchOptions& options, engine::HeadlessPlatform& platform)
{
    // The seed is kept in a variable because it is used twice: it starts the random numbers and
    // goes into the dump, so the two must be the same.
    const std::uint32_t seed = engine::randomSeed();
    std::srand(seed);
    // The level has to be set before nativeStart, which is what puts the scene read below in
    // place.
    setFirstLevel(options.level);
    nativeStart(platform, options.width, options.height);
    engine::Scene* scene = engine::Director::shared().runningScene();
    const engine::Node* layer = scene ? scene->getChildByTag(mainSceneLayer::kLevelLayerTag) : nullptr;
    std::FILE* out = layer ? std::fopen(options.dumpLevel.c_str(), "w") : nullptr;
    // The cast relies on kLevelLayerTag being given to a mainSceneLayer only. A null scene or
    // layer leaves out null, so no file is created and the failure is reported.
    bool ok = out && simulation::writeLevelDump(static_cast<const mainSceneLayer*>(layer)->simulation(), seed, out);
    // Buffered text may fail to reach the disk only on closing, so that result counts. fclose
    // stands first in the test, so the file is closed even after a failed write.
    if (out)
        ok = std::fclose(out) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "cragtrek: can not write the level to %s\n", options.dumpLevel.c_str());
    return ok;
}

// The modes are tried in order: a level dump wins over a replay, a replay over autoplay, and the
// app itself runs only when none of them applies. Each way out resets the director and clears its
// platform pointer, since the platform is a local of this function.
int runHeadless(const LaunchOptions& options, const std::string& assetRoot, HostedApp& app, engine::Director& director)
{
    // Nobody listens to a headless run: opening a device would only cost a sound thread.
    engine::AudioEngine::shared().setBackend(std::make_unique<engine::SilentBackend>());
    engine::HeadlessPlatform platform(options.width, options.height);
    platform.setAssetRoot(assetRoot);
    platform.setWritableDirectory(dataDirectoryFor(options));
    if (!options.language.empty())
        platform.setDeviceLanguage(options.language);
    director.setPlatform(&platform);
    // A dump returns 0 or 1 without asking whether progress was saved.
    if (!options.dumpLevel.empty()) {
        const bool ok = dumpLevel(options, platform);
        director.reset();
        director.setPlatform(nullptr);
        return ok ? 0 : 1;
    }
    if (!options.replay.empty()) {
        replay::Replay run;
        // The replay is played only once it has loaded; otherwise the run ends with
        // kReplayRefused.
        const int status = loadPlayableReplay(options.replay, run) ? playReplayHeadless(run) : kReplayRefused;
        director.reset();
        director.setPlatform(nullptr);
        return status;
    }
    // A sample run skips this even with autoplay asked for, as the runner plays a level of the
    // game. Level 0 stands for none given and becomes 1.
    if (options.autoplay && !options.sample) {
        // The driver's own runner plays the level to its end and prints the result line.
        runHeadlessAutoplay(platform, options.width, options.height, options.level ? options.level : 1,
                            engine::randomSeed(), stdout);
        director.reset();
        director.setPlatform(nullptr);
        // A failed recording gives 1 and hides the saving status, which is looked at only when the
        // recording went well.
        return replay::RecordTarget::failed() ? 1 : savedStatus(0);
    }
    app.start(options.width, options.height);

    // Headless time is game time: each frame moves the clock on by one interval.
    const LoopSettings settings{true, options.frames, options.seconds};
    const LoopHooks hooks{[&app](float dt) { app.frame(dt); },
                          [&platform, &director] {
                              // With an interval of 1/60 second, 60 frames make one second of game
                              // time however long they really took. The hook always returns true,
                              // so it never asks the loop to stop.
                              platform.advance(director.animationInterval());
                              return true;
                          },
                          [&platform] { return platform.now(); },
                          [](double) {},
                          {},
                          {}};
    runMainLoop(director, settings, hooks);
    director.reset();
    director.setPlatform(nullptr);
    return savedStatus(0);
}

int runWindowed(const LaunchOptions& options, const std::string& assetRoot, HostedApp& app, engine::Director& director)
{
    engine::AudioEngine::shared().setBackend(std::make_unique<engine::SdlMixerBackend>());
    engine::SdlPlatform platform;
    platform.setAssetRoot(assetRoot);
    // Looked up once and used twice, so that a missing data directory is warned about once.
    const std::string dataDir = dataDirectoryFor(options);
    platform.setWritableDirectory(dataDir);
    if (!options.language.empty())
        platform.setLanguageOverride(options.language);
    // The settings are made before the window because they supply the options it is opened with;
    // they are attached to the platform once it is open.
    SettingsStore store(LiveSettings::defaultPath());
    LiveSettings settings(store);
    if (!platform.open(settings.windowOptions(options))) {
        std::fprintf(stderr, "cragtrek: can not open a window with OpenGL ES 1.1 (try --headless)\n");
        return 1;
    }
    // The game's first services (its sounds) look their files up through the director's platform.
    director.setPlatform(&platform);
    // Capture is switched on before the loop, as the screenshot is taken from the captured frame
    // after the loop has ended.
    platform.setFrameCapture(!options.screenshot.empty());
    settings.attach(platform, options);
    SettingsScreen::install(&settings);
    // These callbacks hold references to the app and to the local settings. On a resize the app
    // takes the new size before the settings are told of it.
    platform.setCallbacks({[&app] { app.enterBackground(); }, [&app] { app.enterForeground(); },
                           [&settings, &app](int width, int height) {
                               app.resize(width, height);
                               settings.windowChanged();
                           }});
    setWindowIcon(platform);
    app.attachWindow(platform, dataDir);
    app.start(platform.frameWidth(), platform.frameHeight());

    // The limits on frames and seconds are handed to the loop here too, but the clock is the
    // platform's own and the event pump's result tells the loop whether to go on.
    const LoopSettings loop{false, options.frames, options.seconds};
    const LoopHooks hooks{[&app](float dt) { app.frame(dt); }, [&platform] { return platform.pumpEvents(); },
                          [&platform] { return platform.now(); },
                          // Whole milliseconds (SDL_Delay) would wake up to a millisecond
                          // early, and frames would come faster than the screen shows them.
                          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
                          [&director] { return director.lastFrameDrawn() ? 0.0 : director.idleTime(); },
                          [&platform](double seconds) { platform.waitForEvent(seconds); }};
    runMainLoop(director, loop, hooks);
    // Saved after the loop, so that changes made while playing are included.
    settings.save();
    // The screen was given the address of a local, so it is withdrawn before this function
    // returns.
    SettingsScreen::install(nullptr);

    int status = 0;
    // The captured pixels belong to the platform and are written while it still exists. A failure
    // changes the exit status but not the order of the shutdown below.
    if (!options.screenshot.empty() &&
        !writePng(options.screenshot, platform.capturedFrame(), platform.capturedWidth(), platform.capturedHeight())) {
        std::fprintf(stderr, "cragtrek: can not write the screenshot %s\n", options.screenshot.c_str());
        status = 1;
    }
    director.reset();
    director.setPlatform(nullptr);
    return status;
}

} // namespace

int runDesktopGame(const LaunchOptions& options)
{
    // Without its data the game would only show a black window: say what is wrong instead.
    const AssetRootSearch assets = findAssetRoot(options.assetDir, executableDir());
    // This comes before any platform is made, so bad data ends the run with status 1 and no game
    // window.
    if (const AssetProblems problems = checkAssets(assets.root); !problems.ok()) {
        const std::string text = describeAssetProblems(assets, problems);
        std::fputs(text.c_str(), stderr);
        // Started from the desktop's menu there is no terminal to read.
        if (!options.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Crag Trek", text.c_str(), nullptr);
        return 1;
    }
    // The game seeds again from engine::randomSeed() when its main menu opens; a level
    // opened straight from the command line is dressed from this one.
    engine::setVerboseLog(options.verbose);
    // The fixed seed must be in place before the first call of randomSeed, on the next line, or
    // that call could not follow it.
    engine::setFixedRandomSeed(options.seed);
    std::srand(engine::randomSeed());
    replay::RecordTarget::set(options.record);
    // Declared at this level because setFirstWatch is given its address: the replay has to outlast
    // the whole windowed run.
    replay::Replay watched;
    // Only a windowed run loads the replay here, so a refused one ends before a window opens; a
    // headless run loads its own in runHeadless.
    if (!options.replay.empty() && !options.headless) {
        if (!loadPlayableReplay(options.replay, watched))
            return kReplayRefused;
        setFirstWatch(&watched);
    }
    engine::Director& director = engine::Director::shared();
    // The app is owned here and lent to the run by reference, so it outlives the platform made
    // inside.
    std::unique_ptr<HostedApp> app = options.sample ? makeSampleApp() : makeGameApp(options);
    return options.headless ? runHeadless(options, assets.root, *app, director)
                            : runWindowed(options, assets.root, *app, director);
}
