// Engine figures: draw calls for a screen of sprites, label uploads, heap allocations in a
// steady frame, and the cost of one frame into the headless backend.
#include "AllocationCounter.h"

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/View.h"
#include "samples/EngineSample.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

using namespace engine;

namespace {

constexpr int kSprites = 200;

Texture2D* makeTexture()
{
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
    return Texture2D::createWithData(pixels.data(), 64, 64);
}

// A headless director and a tree of sprites of one texture, drawn through one renderer.
struct SpriteScreen {
    HeadlessPlatform platform;
    Renderer renderer{platform.graphics()};
    Node* root = nullptr;

    explicit SpriteScreen(int sprites)
    {
        Director::shared().setPlatform(&platform);
        FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
        root = Node::create();
        root->retain();
        Texture2D* texture = makeTexture();
        for (int i = 0; i < sprites; ++i) {
            Sprite* s = Sprite::createWithTexture(texture);
            s->setPosition(static_cast<float>(i % 20) * 24.0f, static_cast<float>(i / 20) * 30.0f);
            s->setRotation(static_cast<float>(i));
            root->addChild(s);
        }
        AutoreleasePool::shared().drain();
    }
    ~SpriteScreen()
    {
        root->release();
        AutoreleasePool::shared().drain();
        Director::shared().setPlatform(nullptr);
    }
    void frame()
    {
        renderer.beginFrame(Rect(0, 0, 1136, 640), Size(568, 320));
        root->visit(renderer, AffineTransform::identity(), 1.0f);
        renderer.endFrame();
    }
};

void BM_SpritesOfOneTexture(benchmark::State& state)
{
    SpriteScreen screen(kSprites);
    screen.frame();
    for (auto _ : state)
        screen.frame();
    state.counters["draw_calls_per_frame"] = screen.renderer.lastFrameStats().drawCalls;
    state.counters["vertices_per_frame"] = screen.renderer.lastFrameStats().vertices;
}
BENCHMARK(BM_SpritesOfOneTexture);

void BM_SteadyFrameAllocations(benchmark::State& state)
{
    SpriteScreen screen(kSprites);
    for (int i = 0; i < 10; ++i)
        screen.frame();
    std::size_t allocations = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = heapAllocations();
        screen.frame();
        allocations += heapAllocations() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyFrameAllocations);

// A HUD-like label: set every frame, its text changing once a second.
void BM_LabelUploads(benchmark::State& state)
{
    SpriteScreen screen(0);
    Label* label = Label::create("0", "Moire.ttf", 14);
    if (!label || !label->texture()) {
        state.SkipWithError("font Moire.ttf not found in the asset tree");
        return;
    }
    screen.root->addChild(label);
    GraphicsDevice& device = screen.platform.graphics();
    const unsigned before = device.stats().textureUploads;
    long long frames = 0;
    char text[24];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%lld", frames / 60);
        label->setString(text);
        screen.frame();
        ++frames;
    }
    state.counters["uploads_per_frame"] =
        static_cast<double>(device.stats().textureUploads - before) / static_cast<double>(frames);
}
BENCHMARK(BM_LabelUploads);

// The whole engine frame (scheduler, actions, particles, labels, drawing) on the sample
// scene, through the director into the headless backend.
void BM_DirectorFrame(benchmark::State& state)
{
    HeadlessPlatform platform;
    Director& director = Director::shared();
    director.setPlatform(&platform);
    FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
    sample::runEngineSample(1136, 640);
    for (int i = 0; i < 120; ++i)
        director.mainLoop(1.0f / 60.0f);

    std::size_t allocations = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = heapAllocations();
        director.mainLoop(1.0f / 60.0f);
        allocations += heapAllocations() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["draw_calls_per_frame"] = director.renderer().lastFrameStats().drawCalls;
    state.counters["uploads_per_frame"] = director.renderer().lastFrameStats().textureUploads;
    director.reset();
    director.setPlatform(nullptr);
}
BENCHMARK(BM_DirectorFrame);

} // namespace

BENCHMARK_MAIN();
