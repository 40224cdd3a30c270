// Driving figures for a level thick with obstacles and modules, played by the built-in
// driver on the headless backend: one frame's cost against the physics step inside it, heap
// allocations per frame (over all frames, and split by what happened in the frame), draw
// calls per frame, and how much faster than real time a whole level plays. Beside them, our
// Box2D's step against Debian's prebuilt library on the same world.
#include "AllocationCounter.h"
#include "BenchDirectory.h"
#include "box2d/WorldCapture.h"

#include "app/SpriteAtlases.h"
#include "driving/Autoplay.h"
#include "driving/mainSceneLayer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "pictures/Truck.h"
#include "state/GameManager.h"
#include "state/GameState.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <dlfcn.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBenchLevel = 60;
// Frames run before measuring: the truck is down on the hill and the first pickups,
// floating texts and effects are made.
constexpr int kWarmUpFrames = 240;

using Clock = std::chrono::steady_clock;

// Sound as a device plays it: the game's calls cost nothing here and leave no record, so
// the figures are the game's own.
class SilentAudio : public engine::AudioBackend {
public:
    void preloadMusic(std::string_view) override {}
    void playMusic(std::string_view, bool) override { playing_ = true; }
    void stopMusic() override { playing_ = false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return playing_; }
    void setMusicVolume(float) override {}
    void preloadEffect(std::string_view) override {}
    unsigned playEffect(std::string_view, bool) override { return ++lastId_; }
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void unloadEffect(std::string_view) override {}
    void setEffectsVolume(float) override {}
    void setEffectLevel(unsigned, float, float) override {}
    void shutdown() override {}

private:
    bool playing_ = false;
    unsigned lastId_ = 0;
};

// One graphics device for the whole process, as the game has: textures kept in the cache
// from an earlier run stay uploaded instead of uploading again on their first draw.
engine::HeadlessPlatform& phonePlatform()
{
    static engine::HeadlessPlatform platform{1136, 640};
    return platform;
}

// What a measured frame did, the first that applies; Quiet frames must allocate nothing.
enum class FrameKind { RunEnd, Wreck, Pickup, SprayStart, BrakeLight, ClockTick, Quiet, Count };
constexpr const char* kFrameKindNames[] = {"run_end",     "wreck",      "pickup", "spray_start",
                                           "brake_light", "clock_tick", "quiet"};
static_assert(std::size(kFrameKindNames) == static_cast<std::size_t>(FrameKind::Count));

// The state a frame's event shows in, read before and after it.
struct FrameMarks {
    bool levelOver = false;
    bool wrecked = false;
    std::int32_t score = 0;
    bool spraying = false;
    bool braking = false;
    std::int32_t timeLeft = 0;

    static FrameMarks of(const mainSceneLayer& layer)
    {
        const Truck& truck = *layer.truck;
        return {layer.levelOver(),
                truck.Destroyed(),
                layer.score(),
                truck.snowSpray && truck.snowSpray->isActive(),
                truck.rearLight && truck.rearLight->isVisible(),
                layer.timeLeft()};
    }
};

FrameKind kindOf(const FrameMarks& before, const FrameMarks& after)
{
    if (after.levelOver && !before.levelOver)
        return FrameKind::RunEnd;
    if (after.wrecked && !before.wrecked)
        return FrameKind::Wreck;
    if (after.score > before.score)
        return FrameKind::Pickup;
    if (after.spraying && !before.spraying)
        return FrameKind::SprayStart;
    if (after.braking && !before.braking)
        return FrameKind::BrakeLight;
    if (after.timeLeft != before.timeLeft)
        return FrameKind::ClockTick;
    return FrameKind::Quiet;
}

// The phone-sized stage of the desktop game: 1136 x 640 pixels, 568 x 320 points at scale 2.
struct DrivingStage {
    engine::HeadlessPlatform& platform = phonePlatform();
    engine::View view;
    std::filesystem::path data = bench::privateDirectory("cragtrek-driving-bench");

    DrivingStage()
    {
        engine::AudioEngine::shared().setBackend(std::make_unique<SilentAudio>());
        GameState::setDataDirectory(data.string());
        prepare();
        loadSpriteAtlases();
    }

    // The director as the game sets it up; again after each reset.
    void prepare()
    {
        engine::Director& d = engine::Director::shared();
        d.reset();
        engine::AutoreleasePool::shared().drain();
        d.setPlatform(&platform);
        view.setFrameSize({1136, 640});
        view.setDesignResolutionSize(568, 320);
        d.setView(&view);
        d.setContentScaleFactor(2.0f);
        engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
    }
    ~DrivingStage()
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::Director::shared().setPlatform(nullptr);
        std::filesystem::remove_all(data);
    }

    mainSceneLayer* start(unsigned seed)
    {
        std::srand(seed);
        GameManager::sharedGameManager()->currentLevel = kBenchLevel;
        engine::Scene* scene = mainSceneLayer::scene2();
        engine::Director::shared().runWithScene(scene);
        auto* layer = static_cast<mainSceneLayer*>(scene->getChildByTag(mainSceneLayer::kLevelLayerTag));
        Autoplay::attach(layer);
        return layer;
    }
};

// One driving frame (autoplay, update, physics, draw) against the Box2D step within it.
void BM_DrivingFrame(benchmark::State& state)
{
    DrivingStage stage;
    engine::Director& director = engine::Director::shared();
    unsigned seed = 1;
    mainSceneLayer* layer = nullptr;
    auto restart = [&] {
        stage.prepare();
        layer = stage.start(seed++);
        for (int i = 0; i < kWarmUpFrames; ++i)
            director.mainLoop(kFrame);
    };
    restart();

    double frameSeconds = 0.0;
    double stepMs = 0.0;
    double frames = 0.0;
    double drawCalls = 0.0;
    double maxDrawCalls = 0.0;
    std::size_t allocations = 0;
    std::size_t maxAllocations = 0;
    double allocatingFrames = 0.0;
    constexpr std::size_t kKinds = static_cast<std::size_t>(FrameKind::Count);
    std::array<double, kKinds> kindFrames{};
    std::array<double, kKinds> kindAllocations{};
    std::array<double, kKinds> kindSeconds{};
    std::array<double, kKinds> kindStepMs{};
    for (auto _ : state) {
        if (layer->levelOver()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        const FrameMarks marks = FrameMarks::of(*layer);
        const std::size_t before = heapAllocations();
        const Clock::time_point begin = Clock::now();
        director.mainLoop(kFrame);
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        frameSeconds += seconds;
        const std::size_t made = heapAllocations() - before;
        allocations += made;
        maxAllocations = made > maxAllocations ? made : maxAllocations;
        allocatingFrames += made > 0 ? 1.0 : 0.0;
        const auto kind = static_cast<std::size_t>(kindOf(marks, FrameMarks::of(*layer)));
        kindFrames[kind] += 1.0;
        kindAllocations[kind] += static_cast<double>(made);
        kindSeconds[kind] += seconds;
        const double frameStepMs = layer->world->GetProfile().step;
        kindStepMs[kind] += frameStepMs;
        stepMs += frameStepMs;
        const double calls = director.renderer().lastFrameStats().drawCalls;
        drawCalls += calls;
        maxDrawCalls = calls > maxDrawCalls ? calls : maxDrawCalls;
        frames += 1.0;
    }
    state.counters["frame_us"] = benchmark::Counter(frameSeconds * 1e6 / frames);
    state.counters["step_us"] = benchmark::Counter(stepMs * 1000.0 / frames);
    state.counters["frame_over_step"] = benchmark::Counter(frameSeconds * 1000.0 / stepMs);
    // The frame that ends a run builds the result overlay and writes the save file; the
    // figure without it is what a frame of driving costs.
    const auto runEnd = static_cast<std::size_t>(FrameKind::RunEnd);
    state.counters["frame_over_step_driving"] =
        benchmark::Counter((frameSeconds - kindSeconds[runEnd]) * 1000.0 / (stepMs - kindStepMs[runEnd]));
    const auto quiet = static_cast<std::size_t>(FrameKind::Quiet);
    state.counters["frame_over_step_quiet"] = benchmark::Counter(kindSeconds[quiet] * 1000.0 / kindStepMs[quiet]);
    for (std::size_t k = 0; k < kKinds; ++k) {
        const std::string name = std::string("frame_us_") + kFrameKindNames[k];
        state.counters[name] = benchmark::Counter(kindFrames[k] > 0.0 ? kindSeconds[k] * 1e6 / kindFrames[k] : -1.0);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["allocs_max"] = benchmark::Counter(static_cast<double>(maxAllocations));
    state.counters["allocating_frames_pct"] = benchmark::Counter(100.0 * allocatingFrames / frames);
    // Allocations per frame of each kind; a kind that never came up shows as -1. Only the
    // end of a run (the result overlay and the save) may allocate.
    for (std::size_t k = 0; k < kKinds; ++k) {
        const std::string name = std::string("allocs_") + kFrameKindNames[k];
        state.counters[name] = benchmark::Counter(kindFrames[k] > 0.0 ? kindAllocations[k] / kindFrames[k] : -1.0);
    }
    state.counters["draw_calls"] = benchmark::Counter(drawCalls / frames);
    state.counters["draw_calls_max"] = benchmark::Counter(maxDrawCalls);
}
BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMicrosecond);

// A whole level played by the driver, start to end, as fast as the CPU allows.
void BM_AutoplayedLevel(benchmark::State& state)
{
    DrivingStage stage;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    unsigned seed = 1;
    for (auto _ : state) {
        mainSceneLayer* layer = stage.start(seed++);
        int frames = 0;
        const Clock::time_point begin = Clock::now();
        while (!layer->levelOver() && frames < 100 * 60) {
            engine::Director::shared().mainLoop(kFrame);
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
        gameSeconds += frames * static_cast<double>(kFrame);
        state.PauseTiming();
        stage.prepare();
        state.ResumeTiming();
    }
    state.counters["realtime_factor"] = benchmark::Counter(gameSeconds / wallSeconds);
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AutoplayedLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// One Box2D build's stepping library. Both builds define the same symbols, so neither may
// bind the other's: ours is linked into its library with its symbols kept local, Debian's
// is that library's own dependency, and this program exports no Box2D symbol.
class SteppingLibrary {
public:
    explicit SteppingLibrary(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle_)
            throw std::runtime_error(dlerror());
        create = reinterpret_cast<benchplan::CreateFn>(dlsym(handle_, "benchWorldCreate"));
        step = reinterpret_cast<benchplan::StepFn>(dlsym(handle_, "benchWorldStep"));
        fingerprint = reinterpret_cast<benchplan::FingerprintFn>(dlsym(handle_, "benchWorldFingerprint"));
        destroy = reinterpret_cast<benchplan::DestroyFn>(dlsym(handle_, "benchWorldDestroy"));
        if (!create || !step || !fingerprint || !destroy)
            throw std::runtime_error(std::string(path) + " lacks the stepping entries");
    }
    ~SteppingLibrary() { dlclose(handle_); }
    SteppingLibrary(const SteppingLibrary&) = delete;
    SteppingLibrary& operator=(const SteppingLibrary&) = delete;

    benchplan::CreateFn create = nullptr;
    benchplan::StepFn step = nullptr;
    benchplan::FingerprintFn fingerprint = nullptr;
    benchplan::DestroyFn destroy = nullptr;

private:
    void* handle_;
};

// Level 60's world as the driver leaves it after the warm-up: the truck under way with its
// motors on, the obstacles ahead of it.
const benchplan::CapturedWorld& drivingWorld()
{
    static const benchplan::CapturedWorld world = [] {
        DrivingStage stage;
        mainSceneLayer* layer = stage.start(1);
        for (int i = 0; i < kWarmUpFrames; ++i)
            engine::Director::shared().mainLoop(kFrame);
        benchplan::CapturedWorld captured = benchplan::captureWorld(*layer->world);
        stage.prepare();
        return captured;
    }();
    return world;
}

// One step of that world in one Box2D build; every ten seconds of game time it starts
// again from the plan, so both builds step the same stretch of driving.
void BM_Box2DStep(benchmark::State& state, const char* library)
{
    constexpr int kStepsPerRun = 600;
    const benchplan::CapturedWorld& plan = drivingWorld();
    SteppingLibrary box2d(library);
    void* world = box2d.create(&plan.plan);
    int steps = 0;
    double fingerprint = 0.0;
    for (auto _ : state) {
        box2d.step(world, 1);
        if (++steps == kStepsPerRun) {
            state.PauseTiming();
            fingerprint = box2d.fingerprint(world);
            box2d.destroy(world);
            world = box2d.create(&plan.plan);
            steps = 0;
            state.ResumeTiming();
        }
    }
    box2d.destroy(world);
    state.counters["bodies"] = benchmark::Counter(plan.plan.bodyCount);
    // Where the bodies are after ten seconds: equal figures mean the builds stepped alike.
    state.counters["fingerprint_10s"] = benchmark::Counter(fingerprint);
}
BENCHMARK_CAPTURE(BM_Box2DStep, ours, CRAGTREK_BOX2D_OURS)->Unit(benchmark::kMicrosecond);
#ifdef CRAGTREK_BOX2D_DEBIAN
BENCHMARK_CAPTURE(BM_Box2DStep, debian, CRAGTREK_BOX2D_DEBIAN)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
