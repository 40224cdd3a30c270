#include "engine/render/TextBlock.h"
#include "engine/render/TrueTypeFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

using namespace engine;

namespace {

std::vector<std::uint8_t> fileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

constexpr const char* kGameFont = CRAGTREK_ASSET_DIR "/fonts/Moire.ttf";

struct Drawn {
    TextBlock block;
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    // The leftmost and rightmost inked columns of the rows [top, bottom).
    std::pair<int, int> ink(int top, int bottom) const
    {
        int first = w, last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < w; ++x)
                if (rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] > 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
};

Drawn draw(const TrueTypeFont& font, const std::string& text, int wrap, TextAlignment alignment)
{
    Drawn d;
    d.block.layOut(font, text, wrap);
    d.w = d.block.width();
    d.h = d.block.height();
    d.rgba.assign(static_cast<std::size_t>(d.w) * d.h * 4, 0);
    d.block.draw(font, text, alignment, d.rgba.data(), d.w, d.h, 0, 0);
    return d;
}

} // namespace

// Lines break at newlines and at the last space that fits; a word wider than the width
// breaks where it must; every line fits; alignment places the lines within the block.
TEST(TextBlock, WrapsAtSpacesAndAligns)
{
    const auto font = TrueTypeFont::open(fileBytes(kGameFont), 20);
    ASSERT_NE(nullptr, font);
    TextBlock one;
    one.layOut(*font, "Buy the red truck", 0);
    const int whole = one.width();

    struct Case {
        const char* text;
        int wrap;
        int lines; // 0: broken inside the word, into as many lines as it takes
    };
    const Case cases[] = {
        {"Buy the red truck", 0, 1},         {"Buy the red truck", whole, 1}, {"Buy the red truck", whole - 1, 2},
        {"Buy the red truck", whole / 3, 4}, {"Buy\nthe red truck", 0, 2},    {"Buy\n\ntruck", 0, 3},
        {"Unbreakableword", whole / 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.wrap));
        TextBlock block;
        block.layOut(*font, c.text, c.wrap);
        if (c.lines > 0) {
            EXPECT_EQ(c.lines, block.lineCount());
        } else {
            EXPECT_GE(block.lineCount(), 3);
        }
        if (c.wrap > 0) {
            EXPECT_LE(block.width(), c.wrap);
        }
        EXPECT_GE(block.height(), (block.lineCount() - 1) * font->lineSkip() + font->lineHeight());
    }

    // "Buy" over "the red truck": the short line sits left, centred or right of the long one.
    const Drawn left = draw(*font, "Buy\nthe red truck", 0, TextAlignment::Left);
    const Drawn centre = draw(*font, "Buy\nthe red truck", 0, TextAlignment::Center);
    const Drawn right = draw(*font, "Buy\nthe red truck", 0, TextAlignment::Right);
    const int firstLine = font->lineSkip();
    const auto [l0, l1] = left.ink(0, firstLine);
    const auto [c0, c1] = centre.ink(0, firstLine);
    const auto [r0, r1] = right.ink(0, firstLine);
    EXPECT_LE(l0, 2);
    EXPECT_GE(r1, right.w - 3);
    EXPECT_NEAR((c0 + c1) / 2.0, centre.w / 2.0, 2.0);
    EXPECT_EQ(l1 - l0, r1 - r0) << "the same line, moved";
}

// The game's layouts were made with SDL_ttf's text: heights must match it, and a line of the
// game's font may be a few pixels narrower (no hinting), or up to two wider (rounding).
TEST(TextBlock, MeasuresTheGameFontAsSdlTtfDid)
{
    ASSERT_EQ(0, TTF_Init());
    const std::vector<std::uint8_t> bytes = fileBytes(kGameFont);
    const char* const texts[] = {"Coins 1250", "AVAWAT To", "Level 53", "Time out!", "0123456789", "BEST 12500"};
    for (int pixelSize : {12, 14, 20, 28, 40}) {
        const auto font = TrueTypeFont::open(bytes, pixelSize);
        TTF_Font* sdl = TTF_OpenFont(kGameFont, pixelSize);
        ASSERT_NE(nullptr, sdl);
        EXPECT_EQ(TTF_FontAscent(sdl), font->ascent()) << pixelSize;
        EXPECT_EQ(TTF_FontHeight(sdl), font->lineHeight()) << pixelSize;
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(pixelSize));
            SDL_Surface* line = TTF_RenderUTF8_Blended(sdl, text, SDL_Color{255, 255, 255, 255});
            ASSERT_NE(nullptr, line);
            TextBlock block;
            block.layOut(*font, text, 0);
            EXPECT_LE(block.width(), line->w + 2);
            EXPECT_GE(block.width(), line->w - 3);
            EXPECT_NEAR(block.height(), line->h, 1);
            SDL_FreeSurface(line);
        }
        TTF_CloseFont(sdl);
    }
    TTF_Quit();
}

TEST(TrueTypeFont, RefusesWhatIsNotAFace)
{
    EXPECT_EQ(nullptr, TrueTypeFont::open(std::vector<std::uint8_t>{}, 14));
    EXPECT_EQ(nullptr, TrueTypeFont::open(std::vector<std::uint8_t>(64, 0x41), 14));
    EXPECT_EQ(nullptr, TrueTypeFont::open(fileBytes(kGameFont), 0));
}

// The game font has no Chinese: those characters come from the fallback face, everything it
// has stays its own, and a mixed line is as wide as its parts.
TEST(TrueTypeFont, ACharacterTheFaceLacksComesFromItsFallback)
{
    const auto latin = TrueTypeFont::open(fileBytes(kGameFont), 20);
    const auto cjk = TrueTypeFont::open(fileBytes(CRAGTREK_ASSET_DIR "/fonts/Moire-cn.otf"), 20);
    ASSERT_NE(nullptr, latin);
    ASSERT_NE(nullptr, cjk);
    const char32_t coin = U'金';
    EXPECT_EQ(0, latin->glyphIndex(coin));
    ASSERT_NE(0, cjk->glyphIndex(coin));

    int asked = 0;
    latin->setFallback([&] {
        ++asked;
        return cjk.get();
    });
    const int own = latin->glyphIndex(U'C');
    EXPECT_EQ(0, asked) << "opened only when a character is missing";
    EXPECT_EQ(0, own & TrueTypeFont::kFallbackGlyph);
    const int borrowed = latin->glyphIndex(coin);
    EXPECT_EQ(1, asked);
    EXPECT_EQ(cjk->glyphIndex(coin) | TrueTypeFont::kFallbackGlyph, borrowed);
    EXPECT_EQ(cjk->advance(cjk->glyphIndex(coin)), latin->advance(borrowed));
    EXPECT_EQ(0, latin->kerning(own, borrowed));
    EXPECT_EQ(0, latin->glyphIndex(U'\U0001F600')) << "missing from both";

    const Drawn mixed = draw(*latin, "金币 +20", 0, TextAlignment::Left);
    const Drawn ascii = draw(*latin, " +20", 0, TextAlignment::Left);
    EXPECT_GT(mixed.w, ascii.w + 30);
    const auto [first, last] = mixed.ink(0, mixed.h);
    EXPECT_LE(first, 2) << "the Chinese characters are inked";
    EXPECT_EQ(1, asked);
}
