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
    if (bytes.empty() || pixelSize <= 0)
        return nullptr;
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->bytes_ = std::move(bytes);
    font->face_ = std::make_unique<Face>();
    const unsigned char* data = font->bytes_.data();
    // stb_truetype trusts the offsets it reads; a face too short for its own tables is refused
    // before it gets to them.
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || font->bytes_.size() < 12 || !stbtt_InitFont(&font->face_->info, data, offset))
        return nullptr;
    stbtt_fontinfo& info = font->face_->info;
    font->pixelSize_ = pixelSize;
    font->scale_ = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Rounded as FreeType rounds them, so a line is as tall as the desktop's text ever was.
    font->ascent_ = static_cast<int>(std::ceil(ascent * font->scale_));
    font->descent_ = font->ascent_ - static_cast<int>(std::ceil((ascent - descent) * font->scale_));
    font->lineSkip_ = static_cast<int>(std::ceil((ascent - descent + gap) * font->scale_));
    return font;
}

int TrueTypeFont::glyphIndex(char32_t codePoint) const
{
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codePoint));
}

TrueTypeFont::GlyphBox TrueTypeFont::box(int glyph) const
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale_, scale_, &x0, &y0, &x1, &y1);
    // stb's boxes have y down.
    return {x0, -y0, x1 - x0, y1 - y0};
}

int TrueTypeFont::advance(int glyph) const
{
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    return static_cast<int>(std::lround(advance * scale_ * 64.0f));
}

int TrueTypeFont::kerning(int first, int second) const
{
    return static_cast<int>(std::lround(stbtt_GetGlyphKernAdvance(&face_->info, first, second) * scale_ * 64.0f));
}

void TrueTypeFont::rasterise(int glyph, std::uint8_t* out, int stride) const
{
    const GlyphBox b = box(glyph);
    if (b.width > 0 && b.rows > 0)
        stbtt_MakeGlyphBitmap(&face_->info, out, b.width, b.rows, stride, scale_, scale_, glyph);
}

} // namespace engine
