// What the screens a player sees cost to show, on the headless backend at 1136 x 640 pixels
// (568 x 320 points at scale 2): pixels filled per frame, in screens (all, blended, and by
// layer); draws per second of a screen at rest; and the desktop game's launch to its first
// frame, headless and offscreen, with the 60-level headless sweep's wall time against its CPU.
#include "BenchDirectory.h"

#include "app/SpriteAtlases.h"
#include "driving/Autoplay.h"
#include "driving/mainSceneLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentBackend.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "state/GameManager.h"
#include "state/GameState.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

extern char** environ;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kScreenPixels = 1136.0 * 640.0;

using Clock = std::chrono::steady_clock;

const std::filesystem::path& benchDirectory()
{
    static const std::filesystem::path dir = bench::privateDirectory("cragtrek-frame-bench");
    return dir;
}

struct Stage {
    engine::HeadlessPlatform platform{1136, 640};
    engine::View view;
    std::filesystem::path data = benchDirectory() / "stage";

    Stage()
    {
        engine::AudioEngine::shared().setBackend(std::make_unique<engine::SilentBackend>());
        std::filesystem::create_directories(data);
        GameState::setDataDirectory(data.string());
        engine::Director& d = engine::Director::shared();
        d.reset();
        d.setPlatform(&platform);
        view.setFrameSize({1136, 640});
        view.setDesignResolutionSize(568, 320);
        d.setView(&view);
        d.setContentScaleFactor(2.0f);
        platform.countingDevice().setFillCounting(true);
        engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
        loadSpriteAtlases();
    }
    ~Stage()
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::Director::shared().setPlatform(nullptr);
        std::filesystem::remove_all(data);
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::shared().mainLoop(kFrame);
    }
};

std::string className(const engine::Node& node)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(node).name();
    std::free(name);
    return out;
}

// This layer's share of the fill: its subtree drawn alone, as the frame places it (hiding
// the others instead would not hold: screens show their own nodes again as they update).
double layerFill(engine::Node& layer)
{
    engine::Director& d = engine::Director::shared();
    engine::Renderer& r = d.renderer();
    const engine::View& view = *d.view();
    const engine::Node* parent = layer.parent();
    r.beginFrame(view.viewport(), view.designResolutionSize());
    layer.visit(r, parent ? parent->nodeToWorldTransform() : engine::AffineTransform::identity(), 1.0f);
    r.endFrame();
    return r.lastFrameStats().pixelsFilled / kScreenPixels;
}

// The scene's layers: its children, or its only child's children.
void reportLayers(benchmark::State& state)
{
    engine::Node* root = engine::Director::shared().runningScene();
    if (root->children().size() == 1)
        root = root->children().front();
    const std::vector<engine::Node*> all = root->children();
    for (std::size_t i = 0; i < all.size(); ++i)
        state.counters["layer" + std::to_string(i) + "_" + className(*all[i])] = layerFill(*all[i]);
}

// Frames of a live screen: every one is drawn; the counters say how many screens of pixels
// each fills and blends.
void measureFill(benchmark::State& state)
{
    engine::Director& d = engine::Director::shared();
    double filled = 0, blended = 0, draws = 0, frames = 0;
    for (auto _ : state) {
        d.mainLoop(kFrame);
        const engine::DeviceStats& s = d.renderer().lastFrameStats();
        if (!d.lastFrameDrawn())
            continue;
        filled += s.pixelsFilled;
        blended += s.pixelsBlended;
        draws += s.drawCalls;
        ++frames;
    }
    state.counters["drawn_share"] = frames / static_cast<double>(state.iterations());
    state.counters["screens_filled"] = filled / frames / kScreenPixels;
    state.counters["screens_blended"] = blended / frames / kScreenPixels;
    state.counters["draws"] = draws / frames;
    reportLayers(state);
}

void BM_FillDriving(benchmark::State& state)
{
    Stage stage;
    std::srand(1);
    GameManager::sharedGameManager()->currentLevel = static_cast<int>(state.range(0));
    engine::Scene* scene = mainSceneLayer::scene2();
    engine::Director::shared().runWithScene(scene);
    Autoplay::attach(static_cast<mainSceneLayer*>(scene->getChildByTag(mainSceneLayer::kLevelLayerTag)));
    Stage::frames(240);
    measureFill(state);
}
BENCHMARK(BM_FillDriving)->Arg(3)->Arg(60)->Iterations(600);

void BM_FillMainMenu(benchmark::State& state)
{
    Stage stage;
    engine::Director::shared().runWithScene(mainMenuLayer::scene());
    Stage::frames(120);
    measureFill(state);
}
BENCHMARK(BM_FillMainMenu)->Iterations(300);

// Level selection once it has come to rest: frames per second of game time that are drawn,
// and device draw calls per second (0 and 0 when nothing changes).
void BM_IdleScreen(benchmark::State& state)
{
    Stage stage;
    engine::Director& d = engine::Director::shared();
    d.runWithScene(levelLayer::scene());
    Stage::frames(120);
    stage.platform.countingDevice().resetStats();
    const unsigned drawnBefore = d.drawnFrames();
    for (auto _ : state)
        d.mainLoop(kFrame);
    const double seconds = static_cast<double>(state.iterations()) * kFrame;
    state.counters["drawn_frames_per_s"] = (d.drawnFrames() - drawnBefore) / seconds;
    state.counters["draws_per_s"] = stage.platform.countingDevice().stats().drawCalls / seconds;
}
BENCHMARK(BM_IdleScreen)->Iterations(600);

struct ChildRun {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    // Ready to run but waiting for a processor: what a loaded machine adds, not the game.
    double queuedSeconds = 0;
    bool ok = false;
};

double cpuOfChildren()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

// The run queue wait of a child that has ended but not yet been reaped, from the kernel's
// scheduler statistics (0 where there are none).
double queuedSecondsOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long onCpu = 0, waiting = 0;
    in >> onCpu >> waiting;
    return static_cast<double>(waiting) * 1e-9;
}

// Runs the desktop game with these arguments (and extra environment) to its end.
ChildRun runGame(std::vector<std::string> args, const std::vector<std::string>& env)
{
    args.insert(args.begin(), CRAGTREK_EXE);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings(env);
    for (char** e = environ; *e; ++e)
        envStrings.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const double cpuBefore = cpuOfChildren();
    const auto start = Clock::now();
    pid_t pid = 0;
    ChildRun run;
    if (posix_spawn(&pid, CRAGTREK_EXE, &files, nullptr, argv.data(), envp.data()) == 0) {
        siginfo_t info{};
        waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
        run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        run.queuedSeconds = queuedSecondsOf(pid);
        int status = 0;
        waitpid(pid, &status, 0);
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    run.cpuSeconds = cpuOfChildren() - cpuBefore;
    posix_spawn_file_actions_destroy(&files);
    return run;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// From the start of the process to the end of a run of one frame (the splash drawn and
// presented), so an upper bound of the launch to the first frame. The machine may be busy:
// the minimum and the median say more than the mean.
void launch(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    const std::filesystem::path data = benchDirectory() / "launch";
    std::filesystem::create_directories(data);
    std::vector<std::string> full = args;
    full.insert(full.end(), {"--frames", "1", "--data-dir", data.string()});
    std::vector<double> walls, cpus, unqueued;
    for (auto _ : state) {
        const ChildRun run = runGame(full, env);
        if (!run.ok) {
            state.SkipWithError("the game did not run");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
        walls.push_back(run.wallSeconds * 1000.0);
        cpus.push_back(run.cpuSeconds * 1000.0);
        unqueued.push_back((run.wallSeconds - run.queuedSeconds) * 1000.0);
    }
    if (walls.empty())
        return;
    state.counters["wall_min_ms"] = *std::min_element(walls.begin(), walls.end());
    state.counters["wall_median_ms"] = median(walls);
    state.counters["cpu_median_ms"] = median(cpus);
    state.counters["wall_not_queued_median_ms"] = median(unqueued);
    std::filesystem::remove_all(data);
}

void BM_LaunchHeadless(benchmark::State& state) { launch(state, {"--headless"}, {}); }
BENCHMARK(BM_LaunchHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LaunchOffscreen(benchmark::State& state)
{
    launch(state, {}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
}
BENCHMARK(BM_LaunchOffscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Every level played to its end by the built-in driver, one headless process after another:
// time spent waiting (wall over CPU) is what the sweep loses to anything but work. Waiting
// for a processor on a busy machine is counted apart, as that is the machine, not the game.
void BM_HeadlessSweep(benchmark::State& state)
{
    const std::filesystem::path data = benchDirectory() / "sweep";
    double wall = 0, cpu = 0, queued = 0;
    for (auto _ : state) {
        for (int level = 1; level <= 60; ++level) {
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
            const ChildRun run = runGame({"--headless", "--autoplay", "--seed", "1", "--level", std::to_string(level),
                                          "--data-dir", data.string()},
                                         {});
            wall += run.wallSeconds;
            cpu += run.cpuSeconds;
            queued += run.queuedSeconds;
        }
        state.SetIterationTime(wall);
    }
    state.counters["wall_s"] = wall;
    state.counters["cpu_s"] = cpu;
    state.counters["queued_s"] = queued;
    state.counters["wall_over_cpu"] = wall / cpu;
    state.counters["unqueued_wall_over_cpu"] = (wall - queued) / cpu;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessSweep)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(benchDirectory());
    return 0;
}
