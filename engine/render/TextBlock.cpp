/*
 * Breaks text into lines, measures their pixel boxes and paints glyph coverage into the alpha of
 * an image. Layout has to run first: it picks each line's end, takes its box and stores both with
 * the block's extent, which drawing reads back. Only byte offsets into the text are kept, so
 * drawing needs the same string again. Fitting, measuring and drawing each walk the glyphs with
 * the same pen steps, and a change to one walk must be made in the others.
 */
#include "engine/render/TextBlock.h"

#include "engine/render/TrueTypeFont.h"
#include "engine/render/Utf8.h"

#include <algorithm>

namespace engine {

// Needs line.begin and line.end set. Kerning is added before a glyph is placed and its advance
// after, with previous at -1 so that a line's first glyph gets no kerning.
void TextBlock::measure(const TrueTypeFont& font, const std::string& text, Line& line) const
{
    line.minX = 0;
    line.minY = 0;
    line.maxY = font.lineHeight();
    long pen = 0;
    int maxX = 0;
    int previous = -1;
    const char* const end = text.c_str() + line.end;
    for (const char* p = text.c_str() + line.begin; p < end;) {
        const int glyph = font.glyphIndex(nextCodePoint(p));
        if (previous >= 0)
            pen += font.kerning(previous, glyph);
        const TrueTypeFont::GlyphBox b = font.box(glyph);
        if (b.width > 0 && b.rows > 0) {
            // The shift drops the 6 fraction bits, rounding down: a pen of 100 (1.5625 pixels)
            // gives 1, and -10 gives -1.
            const int x = static_cast<int>(pen >> 6) + b.left;
            const int y = font.ascent() - b.top;
            line.minX = std::min(line.minX, x);
            maxX = std::max(maxX, x + b.width);
            line.minY = std::min(line.minY, y);
            line.maxY = std::max(line.maxY, y + b.rows);
        }
        pen += font.advance(glyph);
        previous = glyph;
    }
    line.maxX = std::max(maxX, static_cast<int>(pen >> 6));
}

// Returns end itself when the rest fits or wrapWidth is not positive.
std::size_t TextBlock::fit(const TrueTypeFont& font, const std::string& text, std::size_t begin, std::size_t end,
                           int wrapWidth, std::size_t& next) const
{
    next = end;
    if (wrapWidth <= 0)
        return end;
    // The line's box as measure() takes it, grown glyph by glyph.
    long pen = 0;
    int previous = -1;
    int minX = 0, maxX = 0;
    std::size_t lastSpace = std::string::npos;
    const char* const base = text.c_str();
    for (const char* p = base + begin; p < base + end;) {
        const std::size_t at = static_cast<std::size_t>(p - base);
        const char32_t c = nextCodePoint(p);
        const int glyph = font.glyphIndex(c);
        if (previous >= 0)
            pen += font.kerning(previous, glyph);
        const TrueTypeFont::GlyphBox b = font.box(glyph);
        const long after = pen + font.advance(glyph);
        // A space moves the pen but does not widen the box, so one that hangs over the edge does
        // not break the line by itself.
        if (c == U' ') {
            lastSpace = at;
        } else {
            int lineMin = minX, lineMax = std::max(maxX, static_cast<int>(after >> 6));
            if (b.width > 0 && b.rows > 0) {
                const int x = static_cast<int>(pen >> 6) + b.left;
                lineMin = std::min(lineMin, x);
                lineMax = std::max(lineMax, x + b.width);
            }
            // The first glyph is accepted however wide it is, so every line takes at least one and
            // layOut() keeps advancing.
            if (lineMax - lineMin > wrapWidth && at > begin) {
                // The space broken at belongs to neither line: if the d of "ab cd" does not fit,
                // this line ends at 2 and the next starts at 3. A space at the very start is no
                // break point, as it would leave an empty line.
                if (lastSpace != std::string::npos && lastSpace > begin) {
                    next = lastSpace + 1;
                    return lastSpace;
                }
                next = at;
                return at;
            }
            minX = lineMin;
            maxX = lineMax;
        }
        pen = after;
        previous = glyph;
    }
    return end;
}

void TextBlock::layOut(const TrueTypeFont& font, const std::string& text, int wrapWidth)
{
    lines_.clear();
    std::size_t begin = 0;
    // The comparison includes text.size() so that empty text gives one empty line and "a\n" gives
    // two.
    while (begin <= text.size()) {
        std::size_t paragraphEnd = text.find('\n', begin);
        if (paragraphEnd == std::string::npos)
            paragraphEnd = text.size();
        std::size_t at = begin;
        // The body runs before the test, so an empty paragraph still gets its line.
        do {
            std::size_t next = paragraphEnd;
            Line line;
            line.begin = at;
            line.end = fit(font, text, at, paragraphEnd, wrapWidth, next);
            measure(font, text, line);
            lines_.push_back(line);
            at = next;
        } while (at < paragraphEnd);
        begin = paragraphEnd + 1;
    }
    width_ = 0;
    int top = 0, bottom = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        const int y = static_cast<int>(i) * font.lineSkip();
        width_ = std::max(width_, l.maxX - l.minX);
        top = std::min(top, y + l.minY);
        bottom = std::max(bottom, y + l.maxY);
    }
    top_ = top;
    height_ = bottom - top;
}

void TextBlock::draw(const TrueTypeFont& font, const std::string& text, TextAlignment alignment, std::uint8_t* rgba,
                     int w, int h, int x0, int y0)
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        const int lineWidth = l.maxX - l.minX;
        // width_ is the widest line, so no offset is negative. When centring, an odd pixel goes to
        // the right: 7 spare pixels leave 3 on the left.
        const int offset = alignment == TextAlignment::Left    ? 0
                           : alignment == TextAlignment::Right ? width_ - lineWidth
                                                               : (width_ - lineWidth) / 2;
        // Subtracting minX puts the box's left edge, not the pen, at the offset: with minX = -3
        // the pen starts 3 pixels further right.
        const int lineX = x0 + offset - l.minX;
        const int lineY = y0 + static_cast<int>(i) * font.lineSkip() - top_;
        long pen = 0;
        int previous = -1;
        const char* const end = text.c_str() + l.end;
        for (const char* p = text.c_str() + l.begin; p < end;) {
            const int glyph = font.glyphIndex(nextCodePoint(p));
            if (previous >= 0)
                pen += font.kerning(previous, glyph);
            const TrueTypeFont::GlyphBox b = font.box(glyph);
            if (b.width > 0 && b.rows > 0) {
                // Zeroed for each glyph, with rows exactly b.width bytes apart; the capacity is
                // reused from glyph to glyph.
                coverage_.assign(static_cast<std::size_t>(b.width) * b.rows, 0);
                font.rasterise(glyph, coverage_.data(), b.width);
                const int gx = lineX + static_cast<int>(pen >> 6) + b.left;
                const int gy = lineY + font.ascent() - b.top;
                for (int row = 0; row < b.rows; ++row) {
                    const int y = gy + row;
                    // Clipping is done per pixel, so a glyph partly outside the image still shows
                    // its inner part.
                    if (y < 0 || y >= h)
                        continue;
                    for (int col = 0; col < b.width; ++col) {
                        const int x = gx + col;
                        if (x < 0 || x >= w)
                            continue;
                        // Only the alpha byte is written. Coverage 128 over an alpha of 128 gives
                        // 128 + 128 * 127 / 255 = 191, and the sum cannot pass 255.
                        const unsigned a = coverage_[static_cast<std::size_t>(row) * b.width + col];
                        std::uint8_t* out = rgba + (static_cast<std::size_t>(y) * w + x) * 4;
                        // Overlapping glyphs combine as paint does: the second over the first.
                        out[3] = static_cast<std::uint8_t>(a + out[3] * (255 - a) / 255);
                    }
                }
            }
            pen += font.advance(glyph);
            previous = glyph;
        }
    }
}

} // namespace engine
