// Engine figures: draw calls for a screen of sprites and of labels, label uploads and text
// changes, heap allocations in a steady frame, and the cost of one frame into the headless
// backend.
#include "AllocationCounter.h"

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "samples/EngineSample.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

// Every C heap allocation of the program: SDL_ttf and its shaper allocate through malloc,
// which operator new counting does not see.
namespace {
std::size_t g_mallocs = 0;
}
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
void* malloc(std::size_t size) noexcept
{
    ++g_mallocs;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept
{
    ++g_mallocs;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept
{
    ++g_mallocs;
    return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
}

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
    if (!label || label->contentSize().width <= 0) {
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

// The HUD clock's text changing: the cost of one setString among texts seen before, and the
// allocations it makes (operator new and, with SDL_ttf's, malloc).
void BM_LabelTextChange(benchmark::State& state)
{
    SpriteScreen screen(0);
    Label* label = Label::create("      90", "Moire.ttf", 14);
    if (!label || label->contentSize().width <= 0) {
        state.SkipWithError("font Moire.ttf not found in the asset tree");
        return;
    }
    screen.root->addChild(label);
    std::array<std::string, 10> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "      %zu", 90 - i * 7);
        texts[i] = text;
        label->setString(texts[i]);
        screen.frame();
    }
    std::size_t news = 0, mallocs = 0, changes = 0;
    for (auto _ : state) {
        const std::size_t newsBefore = heapAllocations(), mallocsBefore = g_mallocs;
        label->setString(texts[changes % texts.size()]);
        news += heapAllocations() - newsBefore;
        mallocs += g_mallocs - mallocsBefore;
        ++changes;
    }
    state.counters["news_per_change"] = static_cast<double>(news) / static_cast<double>(changes);
    state.counters["mallocs_per_change"] = static_cast<double>(mallocs) / static_cast<double>(changes);
}
BENCHMARK(BM_LabelTextChange);

// A HUD's worth of captions of one font and size, drawn each frame.
void BM_LabelsOfOneFont(benchmark::State& state)
{
    SpriteScreen screen(0);
    const char* const texts[] = {"Level 5", "      45", "      120", "70 / 100", "COINS +20", "Time out!"};
    for (int i = 0; i < 6; ++i) {
        Label* label = Label::create(texts[i], "Moire.ttf", 14);
        label->setPosition(80.0f + 70.0f * static_cast<float>(i), 300.0f);
        screen.root->addChild(label);
    }
    screen.frame();
    std::size_t mallocs = 0, frames = 0;
    for (auto _ : state) {
        const std::size_t before = g_mallocs;
        screen.frame();
        mallocs += g_mallocs - before;
        ++frames;
    }
    state.counters["draw_calls_per_frame"] = screen.renderer.lastFrameStats().drawCalls;
    state.counters["mallocs_per_frame"] = static_cast<double>(mallocs) / static_cast<double>(frames);
}
BENCHMARK(BM_LabelsOfOneFont);

// A screen's captions made again, as when the result overlay comes up at the end of a run:
// six labels of one font and size created, drawn once and dropped, with no other label of
// that font alive in between.
void BM_LabelsMadeAgain(benchmark::State& state)
{
    SpriteScreen screen(0);
    const char* const texts[] = {"Level 5", "      45", "      120", "70 / 100", "COINS +20", "Time out!"};
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i) {
            Label* label = Label::create(texts[i], "Moire.ttf", 15);
            label->setPosition(80.0f + 70.0f * static_cast<float>(i), 300.0f);
            screen.root->addChild(label);
        }
        screen.frame();
        screen.root->removeAllChildren();
        AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_LabelsMadeAgain);

// The first label of a font size: the font opened, its sheet made and the numbers'
// characters and letter pairs measured. A new size each time, since sizes are kept, and one
// repetition only: a second would find its sizes open.
void BM_FirstLabelOfASize(benchmark::State& state)
{
    SpriteScreen screen(0);
    int pixelSize = 12;
    for (auto _ : state) {
        Label* label = Label::create("COINS +20", "Moire.ttf", static_cast<float>(pixelSize++));
        screen.root->addChild(label);
        screen.frame();
        screen.root->removeAllChildren();
        AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_FirstLabelOfASize)->Iterations(16)->Repetitions(1)->Unit(benchmark::kMillisecond);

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
