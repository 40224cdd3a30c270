// The ghost's cost: driving frames of level 60 played by the built-in driver with the ghost
// of a stored best run on and off, side by side in one run, with heap allocations per frame
// (a frame with the ghost must allocate no more than one without).
#include "AllocationCounter.h"
#include "BenchDirectory.h"

#include "app/SpriteAtlases.h"
#include "driving/Autoplay.h"
#include "driving/GhostRun.h"
#include "driving/mainSceneLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentBackend.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "pictures/Truck.h"
#include "replay/RunRecords.h"
#include "state/GameManager.h"
#include "state/GameState.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBenchLevel = 60;
constexpr int kWarmUpFrames = 240;
constexpr int kFrameLimit = 100 * 60;

using Clock = std::chrono::steady_clock;

// This thread's CPU time: on a shared machine wall time also counts other processes' turns.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The phone-sized stage of the desktop game (1136 x 640 pixels at scale 2), with a best run
// of the level in its records for the ghost to follow.
struct GhostStage {
    engine::HeadlessPlatform platform{1136, 640};
    engine::View view;
    std::filesystem::path data = bench::privateDirectory("cragtrek-ghost-bench");

    GhostStage()
    {
        engine::AudioEngine::shared().setBackend(std::make_unique<engine::SilentBackend>());
        GameState::setDataDirectory(data.string());
        replay::RunRecords::resetShared();
        prepare();
        loadSpriteAtlases();
        // Seed 1 plays the best run; the measured runs use other seeds.
        GhostRun::setEnabled(false);
        mainSceneLayer* layer = start(1);
        for (int i = 0; i < kFrameLimit && !layer->levelOver(); ++i)
            engine::Director::shared().mainLoop(kFrame);
        prepare();
    }
    ~GhostStage()
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::Director::shared().setPlatform(nullptr);
        std::filesystem::remove_all(data);
    }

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

// Arg 1: the ghost on; 0: off.
void BM_GhostFrame(benchmark::State& state)
{
    GhostStage stage;
    const bool ghost = state.range(0) == 1;
    GhostRun::setEnabled(ghost);
    engine::Director& director = engine::Director::shared();
    unsigned seed = 2;
    mainSceneLayer* layer = nullptr;
    auto restart = [&] {
        stage.prepare();
        layer = stage.start(seed++);
        for (int i = 0; i < kWarmUpFrames; ++i)
            director.mainLoop(kFrame);
    };
    restart();
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    double frames = 0.0;
    std::size_t allocations = 0;
    bool ghostShown = false;
    for (auto _ : state) {
        if (layer->levelOver()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        const std::size_t before = heapAllocations();
        const Clock::time_point begin = Clock::now();
        const double cpuBegin = threadSeconds();
        director.mainLoop(kFrame);
        cpuSeconds += threadSeconds() - cpuBegin;
        seconds += std::chrono::duration<double>(Clock::now() - begin).count();
        // A wreck's first fire and the end of a run (the result overlay, the files) may
        // allocate; the driving frames in between may not.
        if (!layer->levelOver() && !layer->truck->Destroyed())
            allocations += heapAllocations() - before;
        ghostShown = ghostShown || (layer->tape().ghost() && layer->tape().ghost()->isVisible());
        frames += 1.0;
    }
    GhostRun::setEnabled(true);
    if (ghost && !ghostShown)
        state.SkipWithError("the ghost never showed");
    state.counters["frame_us"] = benchmark::Counter(seconds * 1e6 / frames);
    state.counters["frame_cpu_us"] = benchmark::Counter(cpuSeconds * 1e6 / frames);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
}
BENCHMARK(BM_GhostFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(6000);

} // namespace

BENCHMARK_MAIN();
