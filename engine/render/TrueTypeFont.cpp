/*
 * Measures and draws the glyphs of one font face through stb_truetype, scaled from font units to a
 * fixed pixel size. A caller turns a code point into a glyph number with glyphIndex, then passes
 * that number to box, advance, kerning and rasterise. A number with the kFallbackGlyph bit belongs
 * to the second font, and each of those methods strips the bit and forwards the call there.
 */
#include "engine/render/TrueTypeFont.h"

#include <stb_truetype.h>

#include <cmath>

namespace engine {

struct TrueTypeFont::Face {
    stbtt_fontinfo info{};
};

TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::open(std::vector<std::uint8_t> bytes, int pixelSize)
{
    return open(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), pixelSize);
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::open(Bytes bytes, int pixelSize)
{
    if (!bytes || bytes->empty() || pixelSize <= 0)
        return nullptr;
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    // The font keeps a share of the bytes because stb's font info points into them and reads
    // glyphs from them on later calls.
    font->bytes_ = std::move(bytes);
    font->face_ = std::make_unique<Face>();
    const unsigned char* data = font->bytes_->data();
    // stb_truetype trusts the offsets it reads; a face too short for its own tables is refused
    // before it gets to them.
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || font->bytes_->size() < 12 || !stbtt_InitFont(&font->face_->info, data, offset))
        return nullptr;
    stbtt_fontinfo& info = font->face_->info;
    font->pixelSize_ = pixelSize;
    font->scale_ = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Rounded as FreeType rounds them, so a line is as tall as the desktop's text ever was.
    font->ascent_ = static_cast<int>(std::ceil(ascent * font->scale_));
    // Taken from the rounded total so that lineHeight() equals it: at scale 0.01 with ascent 1550
    // and descent -475, ascent_ is 16, the total 20.25 becomes 21, and descent_ is -5.
    font->descent_ = font->ascent_ - static_cast<int>(std::ceil((ascent - descent) * font->scale_));
    font->lineSkip_ = static_cast<int>(std::ceil((ascent - descent + gap) * font->scale_));
    return font;
}

void TrueTypeFont::setFallback(FindFallback find)
{
    // Glyph numbers borrowed from the previous fallback must not be used after this, since they
    // are looked up through fallback_.
    findFallback_ = std::move(find);
    fallback_ = nullptr;
    fallbackOpened_ = false;
}

const TrueTypeFont* TrueTypeFont::fallback() const
{
    if (!fallbackOpened_ && findFallback_) {
        // Set before the call, so a finder that returns null is not asked again.
        fallbackOpened_ = true;
        fallback_ = findFallback_();
        // A font that is its own fallback would make glyphIndex call itself without end for a
        // missing glyph.
        if (fallback_ == this)
            fallback_ = nullptr;
    }
    return fallback_;
}

int TrueTypeFont::glyphIndex(char32_t codePoint) const
{
    const int own = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codePoint));
    if (own != 0 || !findFallback_)
        return own;
    const TrueTypeFont* other = fallback();
    const int borrowed = other ? other->glyphIndex(codePoint) : 0;
    // One flag bit can name only one step, so a glyph the fallback itself borrowed counts as
    // missing.
    return borrowed != 0 && (borrowed & kFallbackGlyph) == 0 ? borrowed | kFallbackGlyph : 0;
}

TrueTypeFont::GlyphBox TrueTypeFont::box(int glyph) const
{
    // fallback_ is read directly: a flagged number comes from glyphIndex, which has opened the
    // fallback by then.
    if (glyph & kFallbackGlyph)
        return fallback_->box(glyph & ~kFallbackGlyph);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale_, scale_, &x0, &y0, &x1, &y1);
    // stb's boxes have y down.
    return {x0, -y0, x1 - x0, y1 - y0};
}

int TrueTypeFont::advance(int glyph) const
{
    if (glyph & kFallbackGlyph)
        return fallback_->advance(glyph & ~kFallbackGlyph);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    // 64 units make a pixel, so an advance of 9.5 pixels returns 608.
    return static_cast<int>(std::lround(advance * scale_ * 64.0f));
}

int TrueTypeFont::kerning(int first, int second) const
{
    // Between the two faces there is no kerning pair.
    if ((first & kFallbackGlyph) != (second & kFallbackGlyph))
        return 0;
    if (first & kFallbackGlyph)
        return fallback_->kerning(first & ~kFallbackGlyph, second & ~kFallbackGlyph);
    return static_cast<int>(std::lround(stbtt_GetGlyphKernAdvance(&face_->info, first, second) * scale_ * 64.0f));
}

void TrueTypeFont::rasterise(int glyph, std::uint8_t* out, int stride) const
{
    if (glyph & kFallbackGlyph) {
        fallback_->rasterise(glyph & ~kFallbackGlyph, out, stride);
        return;
    }
    const GlyphBox b = box(glyph);
    // A glyph without an outline, such as a space, has an empty box and leaves out untouched.
    if (b.width > 0 && b.rows > 0)
        stbtt_MakeGlyphBitmap(&face_->info, out, b.width, b.rows, stride, scale_, scale_, glyph);
}

} // namespace engine
