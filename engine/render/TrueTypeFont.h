#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One TrueType or OpenType face at one pixel size (the em is that many pixels, as type sizes
// are meant), rasterised by stb_truetype, which is compiled in so that every platform draws
// text the same way. Lengths are whole pixels except pen advances and kerning, which are in
// 26.6 fixed point so that a line keeps its fractional advances. Glyph boxes are relative to
// the pen (x right) and the baseline (y up).
class TrueTypeFont {
public:
    // Null when the bytes hold no face stb_truetype can read. Sizes of one file may share
    // its bytes.
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
    static std::unique_ptr<TrueTypeFont> open(std::vector<std::uint8_t> bytes, int pixelSize);
    static std::unique_ptr<TrueTypeFont> open(Bytes bytes, int pixelSize);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    struct GlyphBox {
        int left = 0;
        int top = 0;
        int width = 0;
        int rows = 0;
    };

    int pixelSize() const { return pixelSize_; }
    int ascent() const { return ascent_; }
    // Negative: below the baseline.
    int descent() const { return descent_; }
    // The box of a line: ascent to descent.
    int lineHeight() const { return ascent_ - descent_; }
    // Baseline to baseline within a wrapped block.
    int lineSkip() const { return lineSkip_; }

    // Zero for a code point neither the face nor its fallback has a glyph for: it then draws
    // the face's missing-glyph shape, as text renderers do.
    int glyphIndex(char32_t codePoint) const;
    GlyphBox box(int glyph) const;
    int advance(int glyph) const;
    int kerning(int first, int second) const;
    // Draws the glyph's coverage into box(glyph).width x rows pixels at out, one byte each.
    void rasterise(int glyph, std::uint8_t* out, int stride) const;

    // Code points the face lacks come from the font find gives (at the same pixel size; it
    // must outlive this one), asked for the first time one is missing, so a text that never
    // leaves the face never opens it. Its glyph numbers carry kFallbackGlyph.
    using FindFallback = std::function<const TrueTypeFont*()>;
    void setFallback(FindFallback find);
    bool hasFallback() const { return static_cast<bool>(findFallback_); }
    static constexpr int kFallbackGlyph = 1 << 24;

private:
    TrueTypeFont() = default;
    struct Face;
    std::unique_ptr<Face> face_;
    Bytes bytes_;
    int pixelSize_ = 0;
    float scale_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    int lineSkip_ = 0;
    FindFallback findFallback_;
    mutable const TrueTypeFont* fallback_ = nullptr;
    mutable bool fallbackOpened_ = false;
    const TrueTypeFont* fallback() const;
};

} // namespace engine
