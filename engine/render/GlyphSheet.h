#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D;
class TrueTypeFont;

// The glyphs of one open font (one file at one pixel size), rasterised white on first use
// into one texture, so every one-line label of that font draws from it and batches with the
// others. Pen advances and kerning are in 26.6 fixed point, from the font, so laid-out text
// lands on the pixels the font would draw it on whole. Every table is fixed at creation:
// once a glyph has been seen, nothing here allocates. FontCache keeps each sheet as long as
// its font.
class GlyphSheet {
public:
    struct Glyph {
        char32_t codePoint = 0;
        int index = 0; // the font's glyph
        // Bitmap box relative to the pen (x right) and the baseline (top is up), in pixels.
        std::int16_t left = 0;
        std::int16_t top = 0;
        std::int16_t width = 0;
        std::int16_t rows = 0;
        std::int32_t advance = 0; // 26.6
        // Where the bitmap sits in the sheet, pixels from its top-left.
        std::uint16_t sheetX = 0;
        std::uint16_t sheetY = 0;
    };

    // A sheet for an open font; null when its texture cannot be made. file and pixelSize
    // name it in the log.
    static std::unique_ptr<GlyphSheet> create(const TrueTypeFont& font, const std::string& file, int pixelSize);
    ~GlyphSheet();
    GlyphSheet(const GlyphSheet&) = delete;
    GlyphSheet& operator=(const GlyphSheet&) = delete;

    // Null when the glyph is new and the sheet has no room left (logged once).
    const Glyph* glyph(char32_t codePoint);
    // The glyph's rim: what the glyph covers when drawn eight times around itself, radius
    // pixels away each way (diagonals too), composed once into a bitmap of its own, so an
    // outlined text costs two quads a glyph rather than nine. Its box takes the bitmap in,
    // as a glyph's does. Null when the sheet has no room left (logged once).
    const Glyph* rim(const Glyph& glyph, float radius);
    // Pen adjustment between two glyphs of this sheet, 26.6.
    int kerning(const Glyph& first, const Glyph& second) const;
    // Adds the glyphs, so texts made of those characters never rasterise while they change.
    void warmUp(std::u32string_view characters);
    // The same for their rims at a radius.
    void warmUpRims(std::u32string_view characters, float radius);
    // What counters and scores are made of, ready in every sheet.
    static constexpr std::u32string_view kNumberCharacters = U"0123456789 +-/";

    int ascent() const;
    // Line height: the box of a line whose glyphs stay within ascent and descent.
    int lineHeight() const;
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // The texture, with every glyph added so far on the device.
    Texture2D* texture();
    // The sheet's pixels (RGBA, top row first) as the texture gets them.
    const std::vector<std::uint8_t>& image() const { return pixels_; }

    static constexpr int kMaxGlyphs = 1024;
    static constexpr int kMaxRims = 512;

private:
    GlyphSheet(const TrueTypeFont& font, const std::string& file, int pixelSize);
    int slotOf(char32_t codePoint) const;
    const Glyph* add(char32_t codePoint);
    bool place(int width, int rows, int& x, int& y);
    void copyBitmap(const Glyph& glyph);
    void bakeRim(const Glyph& glyph, const Glyph& rim, float radius);
    void full(const char* what);

    const TrueTypeFont& font_;
    std::string file_;
    int pixelSize_;
    int width_ = 0;
    int height_ = 0;
    // Shelf packing: glyphs fill rows left to right; a row is as tall as its tallest glyph.
    int penX_ = 0;
    int penY_ = 0;
    int rowHeight_ = 0;
    bool dirty_ = false;
    bool loggedFull_ = false;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> coverage_;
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
    // Rims by code point and radius in quarter pixels, open-addressed.
    int rimCount_ = 0;
    std::array<Glyph, kMaxRims> rims_{};
    struct RimSlot {
        std::uint32_t key = 0;
        std::int16_t slot = -1;
    };
    std::array<RimSlot, kMaxRims * 2> rimSlots_{};
};

} // namespace engine
