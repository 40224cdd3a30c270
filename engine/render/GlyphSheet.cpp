/*
 * Draws glyphs and their rims into one RGBA image in memory and copies that image to a texture.
 * glyph() and rim() look a bitmap up and, when it is new, find room with place(), write its alpha
 * into pixels_ and set dirty_. texture() uploads the image if it is dirty, so it has to be called
 * after the glyphs of a draw have been asked for. Glyphs and rims share the same shelves and are
 * not evicted, so a full sheet refuses new ones and keeps serving the old.
 */
#include "engine/render/GlyphSheet.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrueTypeFont.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Clear texels between glyphs: a label draws each glyph with one of them around it, and
// smooth filtering at that edge still reaches no neighbour.
constexpr int kPad = 3;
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
        // In a sheet 64 wide, boxes 20 wide start at 3 and 26. A third at 49 would need 72, so it
        // opens a new row.
        if (x + b.width + kPad > width) {
            y += row + kPad;
            x = kPad;
            row = 0;
        }
        // Tested after the wrap, as a box too wide for an empty row fits nowhere.
        if (b.width + 2 * kPad > width || y + b.rows + kPad > height)
            return false;
        x += b.width + kPad;
        row = std::max(row, b.rows);
    }
    return true;
}

// Room for printable ASCII and Latin-1 in the top two thirds of the sheet (the top third
// when a fallback face may bring Chinese texts), the rest for whatever else the texts
// bring: the smallest power-of-two sheet (so strict GLES needs no padded copy) that holds
// them.
void chooseSize(const TrueTypeFont& font, int& width, int& height)
{
    // Of a sheet 256 high, Latin may fill 170 rows without a fallback and 85 with one.
    const int latinThirds = font.hasFallback() ? 1 : 2;
    std::vector<Box> boxes;
    for (char32_t c = 0x20; c <= 0xff; ++c) {
        // Steps over the control characters from 0x7f to 0x9f.
        if (c == 0x7f)
            c = 0xa0;
        const TrueTypeFont::GlyphBox b = font.box(font.glyphIndex(c));
        boxes.push_back({b.width, b.rows});
    }
    // Tries 64x32, 64x64, 128x64, 128x128 and so on.
    for (width = 64; width < kLargestSide; width *= 2) {
        for (height = width / 2; height <= width; height *= 2) {
            if (packs(boxes, width, height * latinThirds / 3))
                return;
        }
    }
    // Nothing smaller held them: the largest square is taken untested, and place() refuses what
    // does not fit.
    height = width;
}

// The size must be a power of two for the mask to work. The multiplier is odd, so consecutive keys
// get different slots.
std::size_t hashOf(std::uint32_t key, std::size_t size) { return (key * 2654435761u) & (size - 1); }

} // namespace

std::unique_ptr<GlyphSheet> GlyphSheet::create(const TrueTypeFont& font, const std::string& file, int pixelSize)
{
    std::unique_ptr<GlyphSheet> sheet(new GlyphSheet(font, file, pixelSize));
    if (!sheet->texture_)
        return nullptr;
    return sheet;
}

GlyphSheet::GlyphSheet(const TrueTypeFont& font, const std::string& file, int pixelSize)
    : font_(font), file_(file), pixelSize_(pixelSize)
{
    // Comes first, since the image and the texture take their size from it.
    chooseSize(font, width_, height_);
    // Clear white rather than clear black: smooth filtering across a glyph's edge then fades
    // its alpha without darkening it, as within a text rendered whole.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
        pixels_[i + 3] = 0;
    }
    penX_ = penY_ = kPad;
    if (Texture2D* texture = Texture2D::createWithData(pixels_.data(), width_, height_, 1.0f)) {
        texture_ = texture;
        // The sheet's own reference, given back in the destructor.
        texture_->retain();
    }
}

GlyphSheet::~GlyphSheet()
{
    if (texture_)
        texture_->release();
}

int GlyphSheet::ascent() const { return font_.ascent(); }

int GlyphSheet::lineHeight() const { return font_.lineHeight(); }

// Slot of a code point, or -1 if it has not been added. latin_ holds slot + 1, so its initial
// zeros read as -1.
int GlyphSheet::slotOf(char32_t codePoint) const
{
    if (codePoint < latin_.size())
        return latin_[codePoint] - 1;
    // Ends at a free slot, and there is one: at most kMaxGlyphs of twice as many are taken.
    for (std::size_t i = hashOf(codePoint, others_.size());; i = (i + 1) & (others_.size() - 1)) {
        if (others_[i].slot < 0)
            return -1;
        if (others_[i].codePoint == codePoint)
            return others_[i].slot;
    }
}

// The pointer stays valid as long as the sheet, as glyphs_ neither grows nor moves.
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
    g.index = font_.glyphIndex(codePoint);
    g.advance = font_.advance(g.index);
    // A glyph without a bitmap, such as a space, takes a slot for its advance but no room on the
    // sheet.
    if (const TrueTypeFont::GlyphBox b = font_.box(g.index); b.width > 0 && b.rows > 0) {
        g.left = static_cast<std::int16_t>(b.left);
        g.top = static_cast<std::int16_t>(b.top);
        g.width = static_cast<std::int16_t>(b.width);
        g.rows = static_cast<std::int16_t>(b.rows);
        int x = 0, y = 0;
        if (!place(g.width, g.rows, x, y)) {
            full("room");
            // No slot has been taken yet, so the character stays unknown and the next call tries
            // again.
            return nullptr;
        }
        g.sheetX = static_cast<std::uint16_t>(x);
        g.sheetY = static_cast<std::uint16_t>(y);
        copyBitmap(g);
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

// Must follow the same rules as packs(), or the size chosen there would not hold what it promised.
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

void GlyphSheet::copyBitmap(const Glyph& g)
{
    // Cleared each time, so nothing of the previous glyph shows through.
    coverage_.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
    font_.rasterise(g.index, coverage_.data(), g.width);
    for (int row = 0; row < g.rows; ++row) {
        std::uint8_t* out = &pixels_[(static_cast<std::size_t>(g.sheetY + row) * width_ + g.sheetX) * 4];
        // Only alpha is written, as the colour is white already.
        for (int x = 0; x < g.width; ++x, out += 4)
            out[3] = coverage_[static_cast<std::size_t>(row) * g.width + x];
    }
    // The upload waits for texture(), so many new glyphs cost one.
    dirty_ = true;
}

const GlyphSheet::Glyph* GlyphSheet::rim(const Glyph& glyph, float radius)
{
    // Rounded to quarter pixels, so near radii share a rim: 1.3 gives 5, drawn as 1.25. The range
    // ends at 63, or 15.75 pixels.
    const auto quarters = static_cast<std::uint32_t>(std::clamp(std::lround(radius * 4.0f), 0L, 63L));
    // The quarters stay below 64, so they never run into the code point: 'A' (65) with 5 gives
    // 4165.
    const std::uint32_t key = static_cast<std::uint32_t>(glyph.codePoint) * 64u + quarters;
    std::size_t i = hashOf(key, rimSlots_.size());
    for (; rimSlots_[i].slot >= 0; i = (i + 1) & (rimSlots_.size() - 1)) {
        if (rimSlots_[i].key == key)
            return &rims_[static_cast<std::size_t>(rimSlots_[i].slot)];
    }
    if (rimCount_ == kMaxRims) {
        full("rims");
        return nullptr;
    }
    const float r = static_cast<float>(quarters) / 4.0f;
    // Whole texels added on each side. At 1.25 that is 2, so a glyph of 10 by 12 gets a rim of 14
    // by 16.
    const int reach = static_cast<int>(std::ceil(r));
    // The copy keeps the glyph's index and advance; only the box and its place change.
    Glyph made = glyph;
    made.left = static_cast<std::int16_t>(glyph.left - reach);
    made.top = static_cast<std::int16_t>(glyph.top + reach);
    made.width = static_cast<std::int16_t>(glyph.width + 2 * reach);
    made.rows = static_cast<std::int16_t>(glyph.rows + 2 * reach);
    int x = 0, y = 0;
    if (!place(made.width, made.rows, x, y)) {
        full("room");
        return nullptr;
    }
    made.sheetX = static_cast<std::uint16_t>(x);
    made.sheetY = static_cast<std::uint16_t>(y);
    // Reads the glyph's alpha back from pixels_, so the glyph must be one of this sheet's.
    bakeRim(glyph, made, r);
    const auto slot = static_cast<std::int16_t>(rimCount_++);
    rims_[static_cast<std::size_t>(slot)] = made;
    // i still marks the free slot where the search ended.
    rimSlots_[i] = {key, slot};
    return &rims_[static_cast<std::size_t>(slot)];
}

void GlyphSheet::bakeRim(const Glyph& g, const Glyph& rim, float radius)
{
    // The glyph's coverage at a texel, clear outside its bitmap.
    auto at = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= g.width || y >= g.rows)
            return 0.0f;
        return pixels_[(static_cast<std::size_t>(g.sheetY + y) * width_ + g.sheetX + x) * 4 + 3] / 255.0f;
    };
    // Sampled between texels as smooth filtering does, for a radius of a fraction of a pixel.
    auto sample = [&](float x, float y) {
        // Floor rather than a plain cast, which would round -0.5 to 0 and misplace the samples
        // left of and above the glyph.
        const float fx = std::floor(x), fy = std::floor(y);
        const float ax = x - fx, ay = y - fy;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        return (at(ix, iy) * (1 - ax) + at(ix + 1, iy) * ax) * (1 - ay) +
               (at(ix, iy + 1) * (1 - ax) + at(ix + 1, iy + 1) * ax) * ay;
    };
    // Copies laid over each other: each lets through what it does not cover.
    static constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    const int reach = (rim.width - g.width) / 2;
    for (int row = 0; row < rim.rows; ++row) {
        std::uint8_t* out = &pixels_[(static_cast<std::size_t>(rim.sheetY + row) * width_ + rim.sheetX) * 4];
        for (int col = 0; col < rim.width; ++col, out += 4) {
            // The share still showing through. Two copies of half coverage leave 0.25, so alpha
            // becomes 191, where adding them would give full cover.
            float through = 1.0f;
            for (const auto& d : kAround)
                through *= 1.0f - sample(static_cast<float>(col - reach) - d[0] * radius,
                                         static_cast<float>(row - reach) - d[1] * radius);
            out[3] = static_cast<std::uint8_t>(std::lround((1.0f - through) * 255.0f));
        }
    }
    dirty_ = true;
}

int GlyphSheet::kerning(const Glyph& first, const Glyph& second) const
{
    return font_.kerning(first.index, second.index);
}

void GlyphSheet::warmUp(std::u32string_view characters)
{
    // Stops at the first character that does not fit.
    for (const char32_t c : characters)
        if (!glyph(c))
            return;
}

void GlyphSheet::warmUpRims(std::u32string_view characters, float radius)
{
    for (const char32_t c : characters) {
        const Glyph* g = glyph(c);
        // Glyphs without a bitmap have nothing to rim and are passed over.
        if (!g || (g->width > 0 && g->rows > 0 && !rim(*g, radius)))
            return;
    }
}

// One flag serves every cause, so only the first shortage is logged.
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
        // Sends the whole image, however few glyphs are new.
        texture_->updateData(pixels_.data(), width_, height_, 1.0f);
        dirty_ = false;
    }
    return texture_;
}

} // namespace engine
