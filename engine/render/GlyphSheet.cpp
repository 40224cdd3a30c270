#include "engine/render/GlyphSheet.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

namespace {

// Clear texels between glyphs: a label draws each glyph with one of them around it, and
// smooth filtering at that edge still reaches no neighbour.
constexpr int kPad = 3;
constexpr int kRepeats = 65;
constexpr int kLargestSide = 4096;

struct Box {
    int width;
    int rows;
};

// The sheet's shelf packing, run over boxes to size a sheet before it exists.
bool packs(const std::vector<Box>& boxes, int width, int height)
{
    int x = kPad, y = kPad, row = 0;
    for (const Box& b : boxes) {
        if (x + b.width + kPad > width) {
            y += row + kPad;
            x = kPad;
            row = 0;
        }
        if (b.width + 2 * kPad > width || y + b.rows + kPad > height)
            return false;
        x += b.width + kPad;
        row = std::max(row, b.rows);
    }
    return true;
}

// Room for printable ASCII and Latin-1 in the top two thirds of the sheet, the rest for
// whatever else the texts bring: the smallest power-of-two sheet (so strict GLES needs no
// padded copy) that holds them.
void chooseSize(TTF_Font* font, int& width, int& height)
{
    std::vector<Box> boxes;
    for (char32_t c = 0x20; c <= 0xff; ++c) {
        if (c == 0x7f)
            c = 0xa0;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) == 0)
            boxes.push_back({maxX - minX, maxY - minY});
    }
    for (width = 64; width < kLargestSide; width *= 2) {
        for (height = width / 2; height <= width; height *= 2) {
            if (packs(boxes, width, height * 2 / 3))
                return;
        }
    }
    height = width;
}

char* appendUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xc0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xe0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        *out++ = static_cast<char>(0x80 | (c & 0x3f));
    } else {
        *out++ = static_cast<char>(0xf0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        *out++ = static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}

std::size_t hashOf(std::uint32_t key, std::size_t size) { return (key * 2654435761u) & (size - 1); }

} // namespace

std::unique_ptr<GlyphSheet> GlyphSheet::create(TTF_Font* font, const std::string& file, int pixelSize)
{
    if (!font)
        return nullptr;
    std::unique_ptr<GlyphSheet> sheet(new GlyphSheet(font, file, pixelSize));
    if (!sheet->texture_)
        return nullptr;
    return sheet;
}

GlyphSheet::GlyphSheet(TTF_Font* font, const std::string& file, int pixelSize)
    : font_(font), file_(file), pixelSize_(pixelSize), ascent_(TTF_FontAscent(font)), lineHeight_(TTF_FontHeight(font))
{
    chooseSize(font, width_, height_);
    // Clear white rather than clear black: smooth filtering across a glyph's edge then fades
    // its alpha without darkening it, as within a text SDL_ttf renders whole.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
        pixels_[i + 3] = 0;
    }
    penX_ = penY_ = kPad;
    if (Texture2D* texture = Texture2D::createWithData(pixels_.data(), width_, height_, 1.0f)) {
        texture_ = texture;
        texture_->retain();
    }
    const char32_t space = U' ';
    spaceAdvance_ = measuredAdvance(&space, 1, false);
}

GlyphSheet::~GlyphSheet()
{
    if (texture_)
        texture_->release();
}

int GlyphSheet::slotOf(char32_t codePoint) const
{
    if (codePoint < latin_.size())
        return latin_[codePoint] - 1;
    for (std::size_t i = hashOf(codePoint, others_.size());; i = (i + 1) & (others_.size() - 1)) {
        if (others_[i].slot < 0)
            return -1;
        if (others_[i].codePoint == codePoint)
            return others_[i].slot;
    }
}

const GlyphSheet::Glyph* GlyphSheet::glyph(char32_t codePoint)
{
    const int slot = slotOf(codePoint);
    return slot >= 0 ? &glyphs_[static_cast<std::size_t>(slot)] : add(codePoint);
}

const GlyphSheet::Glyph* GlyphSheet::add(char32_t codePoint)
{
    if (glyphCount_ == kMaxGlyphs) {
        full("glyphs");
        return nullptr;
    }
    Glyph g;
    g.codePoint = codePoint;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0 && maxX > minX &&
        maxY > minY) {
        g.left = static_cast<std::int16_t>(minX);
        g.top = static_cast<std::int16_t>(maxY);
        g.width = static_cast<std::int16_t>(maxX - minX);
        g.rows = static_cast<std::int16_t>(maxY - minY);
        int x = 0, y = 0;
        if (!place(g.width, g.rows, x, y)) {
            full("room");
            return nullptr;
        }
        g.sheetX = static_cast<std::uint16_t>(x);
        g.sheetY = static_cast<std::uint16_t>(y);
        copyBitmap(codePoint, g);
    }
    if (codePoint == U' ') {
        g.advance = spaceAdvance_;
    } else {
        const char32_t units[] = {codePoint, U' '};
        g.advance = measuredAdvance(units, 2, false) - spaceAdvance_;
    }

    const auto slot = static_cast<std::int16_t>(glyphCount_++);
    glyphs_[static_cast<std::size_t>(slot)] = g;
    if (codePoint < latin_.size()) {
        latin_[codePoint] = static_cast<std::int16_t>(slot + 1);
    } else {
        std::size_t i = hashOf(codePoint, others_.size());
        while (others_[i].slot >= 0)
            i = (i + 1) & (others_.size() - 1);
        others_[i] = {codePoint, slot};
    }
    return &glyphs_[static_cast<std::size_t>(slot)];
}

bool GlyphSheet::place(int width, int rows, int& x, int& y)
{
    if (penX_ + width + kPad > width_) {
        penY_ += rowHeight_ + kPad;
        penX_ = kPad;
        rowHeight_ = 0;
    }
    if (width + 2 * kPad > width_ || penY_ + rows + kPad > height_)
        return false;
    x = penX_;
    y = penY_;
    penX_ += width + kPad;
    rowHeight_ = std::max(rowHeight_, rows);
    return true;
}

void GlyphSheet::copyBitmap(char32_t codePoint, const Glyph& g)
{
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font_, codePoint, SDL_Color{255, 255, 255, 255});
    if (!drawn)
        return;
    // SDL_ttf lays the glyph out as a one-letter line: the surface starts at the leftmost
    // and topmost of the pen origin and the bitmap, the baseline at ascent.
    const int fromX = g.left - std::min(0, static_cast<int>(g.left));
    const int fromY = ascent_ - g.top - std::min(0, ascent_ - g.top);
    SDL_LockSurface(drawn);
    for (int row = 0; row < g.rows && fromY + row < drawn->h; ++row) {
        const auto* src = static_cast<const std::uint8_t*>(drawn->pixels) + (fromY + row) * drawn->pitch;
        std::uint8_t* out = &pixels_[(static_cast<std::size_t>(g.sheetY + row) * width_ + g.sheetX) * 4];
        for (int x = 0; x < g.width && fromX + x < drawn->w; ++x, out += 4) {
            Uint32 p;
            std::memcpy(&p, src + (fromX + x) * 4, 4);
            out[0] = static_cast<std::uint8_t>(p >> 16);
            out[1] = static_cast<std::uint8_t>(p >> 8);
            out[2] = static_cast<std::uint8_t>(p);
            out[3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    SDL_UnlockSurface(drawn);
    SDL_FreeSurface(drawn);
    dirty_ = true;
}

int GlyphSheet::measuredAdvance(const char32_t* units, int count, bool thenSpace)
{
    char* const start = probe_.data();
    char* end = start;
    for (int i = 0; i < count; ++i)
        end = appendUtf8(end, units[i]);
    const std::size_t once = static_cast<std::size_t>(end - start);
    const auto finish = [thenSpace](char* at) {
        if (thenSpace)
            *at++ = ' ';
        *at = '\0';
    };
    finish(end);
    measurements_ += 2;
    int onceWide = 0, h = 0;
    if (TTF_SizeUTF8(font_, start, &onceWide, &h) != 0)
        return 0;
    for (int i = 1; i < kRepeats; ++i, end += once)
        std::memcpy(end, start, once);
    finish(end);
    int repeatedWide = 0;
    if (TTF_SizeUTF8(font_, start, &repeatedWide, &h) != 0)
        return 0;
    return repeatedWide - onceWide;
}

GlyphSheet::Pair& GlyphSheet::pairSlot(const Glyph& first, const Glyph& second)
{
    const std::uint32_t key = pairKey(first, second);
    std::size_t i = hashOf(key, pairs_.size());
    while (pairs_[i].key != 0 && pairs_[i].key != key)
        i = (i + 1) & (pairs_.size() - 1);
    return pairs_[i];
}

std::uint32_t GlyphSheet::pairKey(const Glyph& first, const Glyph& second) const
{
    const auto a = static_cast<std::uint32_t>(&first - glyphs_.data());
    const auto b = static_cast<std::uint32_t>(&second - glyphs_.data());
    return ((a << 16) | b) + 1;
}

int GlyphSheet::kerning(const Glyph& first, const Glyph& second)
{
    // Measured between spaces, so pairs with a space count as unkerned.
    if (first.codePoint == U' ' || second.codePoint == U' ')
        return 0;
    Pair& pair = pairSlot(first, second);
    if (pair.key != 0)
        return pair.kerning;
    if (pairCount_ == kMaxPairs) {
        full("letter pairs");
        return 0;
    }
    pair = {pairKey(first, second), measuredKerning(first, second)};
    ++pairCount_;
    return pair.kerning;
}

int GlyphSheet::measuredKerning(const Glyph& first, const Glyph& second)
{
    // A glyph after itself, or a pair whose reverse is known, repeats as a cycle with one
    // space at the end: two thirds or one third fewer glyphs to shape than the pair between
    // spaces.
    if (first.codePoint == second.codePoint)
        return measuredAdvance(&first.codePoint, 1, true) - first.advance;
    const char32_t units[] = {first.codePoint, second.codePoint, U' '};
    if (const Pair& reverse = pairSlot(second, first); reverse.key != 0)
        return measuredAdvance(units, 2, true) - first.advance - second.advance - reverse.kerning;
    return measuredAdvance(units, 3, false) - first.advance - second.advance - spaceAdvance_;
}

void GlyphSheet::warmUp(std::u32string_view characters)
{
    for (const char32_t first : characters) {
        const Glyph* a = glyph(first);
        if (!a)
            return;
        for (const char32_t second : characters)
            if (const Glyph* b = glyph(second))
                kerning(*a, *b);
    }
}

void GlyphSheet::full(const char* what)
{
    if (loggedFull_)
        return;
    loggedFull_ = true;
    logLine("glyph sheet %s %dpx has no %s left", file_.c_str(), pixelSize_, what);
}

Texture2D* GlyphSheet::texture()
{
    if (dirty_ && texture_) {
        texture_->updateData(pixels_.data(), width_, height_, 1.0f);
        dirty_ = false;
    }
    return texture_;
}

} // namespace engine
