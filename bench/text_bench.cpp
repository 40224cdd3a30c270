// The engine's text rasteriser (stb_truetype, compiled in) against SDL_ttf (FreeType), which
// the desktop drew text with before: the glyphs of a new sheet, a line drawn whole, and a
// wrapped block, with the game's font, side by side in one run.
#include "engine/render/TextBlock.h"
#include "engine/render/TrueTypeFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kFont = CRAGTREK_ASSET_DIR "/fonts/Moire.ttf";
constexpr const char* kLine = "Coins 1250   Level 53";
constexpr const char* kBlock = "Buy a bigger truck in the shop: its wheels climb steeper slopes and jump farther, and "
                               "every level stays open to the first one.";

const std::vector<std::uint8_t>& fontBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::ifstream in(kFont, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

TTF_Font* sdlFont(int pixelSize)
{
    static bool started = TTF_Init() == 0;
    return started ? TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes().data(), static_cast<int>(fontBytes().size())), 1,
                                    pixelSize)
                   : nullptr;
}

// Opening the font and rasterising printable ASCII: what the first label of a size costs.
void BM_SheetGlyphsStb(benchmark::State& state)
{
    const int pixelSize = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> coverage;
    for (auto _ : state) {
        const auto font = TrueTypeFont::open(fontBytes(), pixelSize);
        for (char32_t c = 0x21; c < 0x7f; ++c) {
            const int glyph = font->glyphIndex(c);
            const TrueTypeFont::GlyphBox b = font->box(glyph);
            coverage.resize(static_cast<std::size_t>(b.width) * b.rows);
            font->rasterise(glyph, coverage.data(), b.width);
        }
        benchmark::DoNotOptimize(coverage.data());
    }
}
BENCHMARK(BM_SheetGlyphsStb)->Arg(14)->Arg(28)->Arg(56);

void BM_SheetGlyphsSdlTtf(benchmark::State& state)
{
    const int pixelSize = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TTF_Font* font = sdlFont(pixelSize);
        for (char32_t c = 0x21; c < 0x7f; ++c) {
            SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
            benchmark::DoNotOptimize(glyph);
            SDL_FreeSurface(glyph);
        }
        TTF_CloseFont(font);
    }
}
BENCHMARK(BM_SheetGlyphsSdlTtf)->Arg(14)->Arg(28)->Arg(56);

// A line drawn whole (a label too big for its sheet), with the font already open.
void BM_LineStb(benchmark::State& state)
{
    const auto font = TrueTypeFont::open(fontBytes(), 28);
    const std::string text = kLine;
    TextBlock block;
    std::vector<std::uint8_t> rgba;
    for (auto _ : state) {
        block.layOut(*font, text, 0);
        rgba.assign(static_cast<std::size_t>(block.width()) * block.height() * 4, 0);
        block.draw(*font, text, TextAlignment::Left, rgba.data(), block.width(), block.height(), 0, 0);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_LineStb);

void BM_LineSdlTtf(benchmark::State& state)
{
    TTF_Font* font = sdlFont(28);
    for (auto _ : state) {
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, kLine, SDL_Color{255, 255, 255, 255});
        benchmark::DoNotOptimize(line);
        SDL_FreeSurface(line);
    }
    TTF_CloseFont(font);
}
BENCHMARK(BM_LineSdlTtf);

// A paragraph wrapped at 400 pixels, as a boxed label draws it.
void BM_WrappedStb(benchmark::State& state)
{
    const auto font = TrueTypeFont::open(fontBytes(), 28);
    const std::string text = kBlock;
    TextBlock block;
    std::vector<std::uint8_t> rgba;
    for (auto _ : state) {
        block.layOut(*font, text, 400);
        rgba.assign(static_cast<std::size_t>(block.width()) * block.height() * 4, 0);
        block.draw(*font, text, TextAlignment::Center, rgba.data(), block.width(), block.height(), 0, 0);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_WrappedStb);

void BM_WrappedSdlTtf(benchmark::State& state)
{
    TTF_Font* font = sdlFont(28);
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    for (auto _ : state) {
        SDL_Surface* block = TTF_RenderUTF8_Blended_Wrapped(font, kBlock, SDL_Color{255, 255, 255, 255}, 400);
        benchmark::DoNotOptimize(block);
        SDL_FreeSurface(block);
    }
    TTF_CloseFont(font);
}
BENCHMARK(BM_WrappedSdlTtf);

} // namespace

BENCHMARK_MAIN();
