// World figures: building a level's driving scene headless, and the per-frame terrain work
// (key point window and mesh rebuild) with its heap allocations counted.
#include "AllocationCounter.h"

#include "driving/mainSceneLayer.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "levels/LevelData.h"
#include "state/GameManager.h"
#include "world/HillMesh.h"
#include "world/HillTerrain.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Puts the shared Director into a headless state for one benchmark and takes it out again. The
// Director is handed pointers to both members, which stay alive until the destructor body has run.
struct HeadlessStage {
    engine::HeadlessPlatform platform{480, 320};
    engine::View view;

    HeadlessStage()
    {
        engine::Director& d = engine::Director::shared();
        d.reset();
        d.setPlatform(&platform);
        view.setFrameSize({480, 320});
        view.setDesignResolutionSize(480, 320);
        d.setView(&view);
        engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
    }
    ~HeadlessStage()
    {
        engine::Director::shared().reset();
        // The pool is drained while the platform is still set, so destructors that run here still
        // find one.
        engine::AutoreleasePool::shared().drain();
        engine::Director::shared().setPlatform(nullptr);
    }
};

// scene2 for one level, released again; textures stay cached as they do in the game.
void BM_BuildDrivingScene(benchmark::State& state)
{
    HeadlessStage stage;
    GameManager::sharedGameManager()->currentLevel = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Scene* scene = mainSceneLayer::scene2();
        benchmark::DoNotOptimize(scene);
        // Without a drain on each pass the scenes would pile up in the pool; inside the loop, the
        // release also counts towards the time measured.
        engine::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_BuildDrivingScene)->Arg(1)->Arg(20)->Arg(53)->Arg(60)->Unit(benchmark::kMillisecond);

// Each piece is added to the same terrain in the order it is handed over; the stretch and the side
// vertices come after the last piece, as they work on the whole outline.
std::unique_ptr<world::HillTerrain> levelOutline(int level, float winW)
{
    auto terrain = std::make_unique<world::HillTerrain>();
    terrain->hillKeyPointCount = 1;
    levels::forEachHalvedPiece(levels::levelRecord(level), [&](const engine::Vec2* v, int n, engine::Size size) {
        terrain->generateHillsFromVerts(v, n, size, winW);
    });
    terrain->stretchHillVertice(2.0f, 1.5f);
    terrain->insertSideHillVertice();
    return terrain;
}

// The camera sweeping the whole of level 53, one window and rebuild per frame-sized step.
void BM_TerrainWindowAndRebuild(benchmark::State& state)
{
    const auto terrain = levelOutline(53, 480.0f);
    auto mesh = std::make_unique<world::HillMesh>();
    world::TerrainView view;
    view.winSize = {480, 320};
    view.scale = 0.75f;
    view.borderTextureWidth = 256;
    view.fillTextureWidth = 256;
    std::size_t allocations = 0;
    long rebuilds = 0;
    for (auto _ : state) {
        // 13.8 * 32 / 60 moves the view 7.36 units on each pass.
        view.viewLeftX += 13.8f * 32.0f / 60.0f;
        // The library chooses the number of passes, so the sweep starts over once it is past the
        // level's end.
        if (view.viewLeftX > terrain->levelWidth)
            view.viewLeftX = 0.0f;
        // Read right before and after the call, so that only allocations made within it are added
        // up.
        const std::size_t before = heapAllocations();
        rebuilds += mesh->resetHillVertices3(terrain->hillKeyPoints, terrain->hillKeyPointCount, view);
        allocations += heapAllocations() - before;
    }
    // A mean per pass: results that add up to 250 over 1000 passes show as 0.25.
    state.counters["rebuild_share"] = static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
    state.counters["allocations"] = static_cast<double>(allocations);
    // A single allocation in the whole run marks the benchmark as failed, so zero is a requirement
    // and not just a figure.
    if (allocations != 0)
        state.SkipWithError("the terrain window or mesh rebuild allocated");
}
BENCHMARK(BM_TerrainWindowAndRebuild);

// A full rebuild of the widest window at every call.
void BM_MeshRebuild(benchmark::State& state)
{
    const auto terrain = levelOutline(53, 720.0f);
    auto mesh = std::make_unique<world::HillMesh>();
    world::TerrainView view;
    view.winSize = {720, 320};
    view.scale = 0.75f;
    view.viewLeftX = 2000.0f;
    view.borderTextureWidth = 256;
    view.fillTextureWidth = 256;
    std::size_t allocations = 0;
    for (auto _ : state) {
        // The view stays the same here, so without this the window would match that of the last
        // pass and the rebuild could be skipped.
        mesh->prevFromKeyPointIndex = -1;
        const std::size_t before = heapAllocations();
        mesh->resetHillVertices3(terrain->hillKeyPoints, terrain->hillKeyPointCount, view);
        allocations += heapAllocations() - before;
        benchmark::DoNotOptimize(mesh->borderVertexCount);
    }
    // Read after the loop: the count left by the last pass.
    state.counters["border_vertices"] = mesh->borderVertexCount;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0)
        state.SkipWithError("the mesh rebuild allocated");
}
BENCHMARK(BM_MeshRebuild);

} // namespace

BENCHMARK_MAIN();
