#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture2D;

// The glyphs of one open font (one file at one pixel size), rendered white by SDL_ttf on
// first use into one texture, so every one-line label of that font draws from it and
// batches with the others. Pen positions are in 26.6 fixed point and come from SDL_ttf's
// own measurements (its shaper places glyphs at fractional advances and applies the font's
// kerning), so laid-out text lands on the pixels SDL_ttf would draw it on. Every table is
// fixed at creation: once a glyph and the letter pairs around it have been seen, nothing
// here allocates. FontCache keeps each sheet as long as its font.
class GlyphSheet {
public:
    struct Glyph {
        char32_t codePoint = 0;
        // Bitmap box relative to the pen (x right) and the baseline (top is up), in pixels.
        std::int16_t left = 0;
        std::int16_t top = 0;
        std::int16_t width = 0;
        std::int16_t rows = 0;
        std::int32_t advance = 0;  // 26.6
        // Where the bitmap sits in the sheet, pixels from its top-left.
        std::uint16_t sheetX = 0;
        std::uint16_t sheetY = 0;
    };

    // A sheet for an open font; null when its texture cannot be made. file and pixelSize
    // name it in the log.
    static std::unique_ptr<GlyphSheet> create(TTF_Font* font, const std::string& file, int pixelSize);
    ~GlyphSheet();
    GlyphSheet(const GlyphSheet&) = delete;
    GlyphSheet& operator=(const GlyphSheet&) = delete;

    // Null when the glyph is new and the sheet has no room left (logged once).
    const Glyph* glyph(char32_t codePoint);
    // Pen adjustment between two glyphs of this sheet, 26.6.
    int kerning(const Glyph& first, const Glyph& second);
    // Adds the glyphs and measures every letter pair among them, so texts made of those
    // characters never measure again.
    void warmUp(std::u32string_view characters);
    // How many times SDL_ttf has sized text for this sheet.
    int measurements() const { return measurements_; }

    int ascent() const { return ascent_; }
    // Line height: the box of a line whose glyphs stay within ascent and descent.
    int lineHeight() const { return lineHeight_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // The texture, with every glyph added so far on the device.
    Texture2D* texture();
    // The sheet's pixels (RGBA, top row first) as the texture gets them.
    const std::vector<std::uint8_t>& image() const { return pixels_; }

    static constexpr int kMaxGlyphs = 1024;
    static constexpr int kMaxPairs = 8192;

private:
    GlyphSheet(TTF_Font* font, const std::string& file, int pixelSize);
    int slotOf(char32_t codePoint) const;
    const Glyph* add(char32_t codePoint);
    bool place(int width, int rows, int& x, int& y);
    void copyBitmap(char32_t codePoint, const Glyph& glyph);
    // Width SDL_ttf gives the UTF-8 text of `units` repeated 65 times, less the width of it
    // once (each with a space after, if asked): 64 times the pen advance of the units, which
    // is that advance in 26.6. Repeated without spaces, that advance includes the pair of the
    // last unit and the first.
    int measuredAdvance(const char32_t* units, int count, bool thenSpace);
    void full(const char* what);

    TTF_Font* font_;
    std::string file_;
    int pixelSize_;
    int ascent_ = 0;
    int lineHeight_ = 0;
    int spaceAdvance_ = 0;
    int width_ = 0;
    int height_ = 0;
    // Shelf packing: glyphs fill rows left to right; a row is as tall as its tallest glyph.
    int penX_ = 0;
    int penY_ = 0;
    int rowHeight_ = 0;
    bool dirty_ = false;
    bool loggedFull_ = false;
    int measurements_ = 0;
    std::vector<std::uint8_t> pixels_;
    Texture2D* texture_ = nullptr;

    int glyphCount_ = 0;
    std::array<Glyph, kMaxGlyphs> glyphs_{};
    // Slot + 1 of each code point below 256; the rest through an open-addressed table.
    std::array<std::int16_t, 256> latin_{};
    struct Other {
        char32_t codePoint = 0;
        std::int16_t slot = -1;
    };
    std::array<Other, kMaxGlyphs * 2> others_{};
    // Kerning by pair of slots, open-addressed; key 0 is an empty entry.
    struct Pair {
        std::uint32_t key = 0;
        std::int32_t kerning = 0;
    };
    // The pair's entry, or the empty one where it goes.
    Pair& pairSlot(const Glyph& first, const Glyph& second);
    std::uint32_t pairKey(const Glyph& first, const Glyph& second) const;
    int measuredKerning(const Glyph& first, const Glyph& second);
    std::array<Pair, kMaxPairs * 2> pairs_{};
    int pairCount_ = 0;
    std::array<char, 65 * 3 * 4 + 2> probe_{};
};

} // namespace engine
