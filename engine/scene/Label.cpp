#include "engine/scene/Label.h"

#include "engine/render/FontCache.h"
#include "engine/render/GlyphSheet.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextBlock.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrueTypeFont.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize)
{
    return create(text, fontFile, fontSize, Size(), TextAlignment::Center);
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                     TextAlignment alignment)
{
    Label* label = new Label();
    return static_cast<Label*>(
        autoreleased(label, label->initWithString(text, fontFile, fontSize, dimensions, alignment)));
}

bool Label::initWithString(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                           TextAlignment alignment)
{
    if (!Sprite::init())
        return false;
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    render();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    render();
}

void Label::render()
{
    changedForDrawing();
    const float scale = Director::shared().contentScaleFactor();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    const bool oneLine = dimensions_.width <= 0 && dimensions_.height <= 0 && text_.find('\n') == std::string::npos;
    if (oneLine && layOutGlyphs(scale, pixelSize))
        return;
    glyphQuads_ = -1;
    renderWhole(scale, pixelSize);
}

bool Label::layOutGlyphs(float scale, int pixelSize)
{
    if (text_.empty()) {
        glyphQuads_ = 0;
        setTextureRect(Rect());
        return true;
    }
    if (!sheet_ || sheetPixelSize_ != pixelSize) {
        // Only when the label is new or the content scale has changed.
        sheet_ = FontCache::shared().sheet(fontFile_, pixelSize);
        sheetPixelSize_ = pixelSize;
    }
    if (!sheet_)
        return false;
    if (quads_.size() < text_.size()) {
        // Room to spare, so that a number gaining a digit in the middle of a run does not
        // allocate.
        constexpr std::size_t kLeastQuads = 16;
        quads_.resize(std::max({text_.size(), kLeastQuads, 2 * quads_.size()}));
        growVertices();
    }

    // Pixels, y down from the top of the line, as a text drawn whole is laid out: the pen in 26.6,
    // each bitmap at the whole pixel below it; the box takes in the pen's start and end, the
    // line's height and every bitmap.
    const int ascent = sheet_->ascent();
    long pen = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = sheet_->lineHeight();
    int count = 0;
    const GlyphSheet::Glyph* previous = nullptr;
    for (const char* p = text_.c_str(); *p;) {
        const GlyphSheet::Glyph* glyph = sheet_->glyph(nextCodePoint(p));
        if (!glyph)
            return false;
        if (previous)
            pen += sheet_->kerning(*previous, *glyph);
        const int x = static_cast<int>(pen >> 6) + glyph->left;
        const int y = ascent - glyph->top;
        minY = std::min(minY, y);
        maxY = std::max(maxY, y + glyph->rows);
        if (glyph->width > 0 && glyph->rows > 0) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x + glyph->width);
            if (outlineWidth_ > 0) {
                const GlyphSheet::Glyph* rim = sheet_->rim(*glyph, outlineWidth_ * scale);
                if (!rim)
                    return false;
                quads_[static_cast<std::size_t>(count)].rim = {Rect(static_cast<float>(x + rim->left - glyph->left),
                                                                    static_cast<float>(y + glyph->top - rim->top),
                                                                    rim->width, rim->rows),
                                                               Rect(rim->sheetX, rim->sheetY, 0, 0)};
            }
            // Pixels for now: the bitmap's box, and its top-left in the sheet.
            quads_[static_cast<std::size_t>(count++)].glyph = {
                Rect(static_cast<float>(x), static_cast<float>(y), glyph->width, glyph->rows),
                Rect(glyph->sheetX, glyph->sheetY, 0, 0)};
        }
        pen += glyph->advance;
        previous = glyph;
    }
    maxX = std::max(maxX, static_cast<int>(pen >> 6));

    // Into the label's space: points from the bottom-left of the box. Each quad takes one
    // clear texel more on every side, within the box: at a position between pixels smooth
    // filtering spreads a glyph's edge into the next pixel, as it does in a text rendered
    // whole.
    // A rim reaches out of the box.
    const int height = maxY - minY;
    const float sheetW = static_cast<float>(sheet_->pixelsWide());
    const float sheetH = static_cast<float>(sheet_->pixelsHigh());
    const Rect box(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
                   static_cast<float>(height));
    const Rect anywhere(-1e9f, -1e9f, 2e9f, 2e9f);
    auto place = [&](GlyphQuad& q, const Rect& within) {
        const float x0 = std::max(q.box.minX() - 1, within.minX());
        const float x1 = std::min(q.box.maxX() + 1, within.maxX());
        const float y0 = std::max(q.box.minY() - 1, within.minY());
        const float y1 = std::min(q.box.maxY() + 1, within.maxY());
        q.uv = Rect((q.uv.minX() + x0 - q.box.minX()) / sheetW, (q.uv.minY() + y0 - q.box.minY()) / sheetH,
                    (x1 - x0) / sheetW, (y1 - y0) / sheetH);
        q.box = Rect((x0 - minX) / scale, (height - (y1 - minY)) / scale, (x1 - x0) / scale, (y1 - y0) / scale);
    };
    for (int i = 0; i < count; ++i) {
        place(quads_[static_cast<std::size_t>(i)].glyph, box);
        if (outlineWidth_ > 0)
            place(quads_[static_cast<std::size_t>(i)].rim, anywhere);
    }
    glyphQuads_ = count;
    verticesFresh_ = false;
    setTextureRect(Rect(0, 0, (maxX - minX) / scale, height / scale));
    return true;
}

void Label::renderWhole(float scale, int pixelSize)
{
    const Size box = dimensions_;
    TrueTypeFont* font = FontCache::shared().font(fontFile_, pixelSize);
    // One layout and one buffer for every label, grown in steps: a HUD text changing each
    // second then needs no new memory.
    static TextBlock block;
    static std::vector<std::uint8_t> pixels;
    if (font && !text_.empty())
        block.layOut(*font, text_, box.width > 0 ? static_cast<int>(box.width * scale) : 0);
    else
        block.clear();

    const int textW = block.width();
    const int textH = block.height();
    // Without dimensions the texture is the text itself; with them, the box.
    const int w = box.width > 0 ? static_cast<int>(std::lround(box.width * scale)) : textW;
    const int h = box.height > 0 ? static_cast<int>(std::lround(box.height * scale)) : textH;
    if (w <= 0 || h <= 0) {
        setTextureRect(Rect(Vec2(), Size(box.width, box.height)));
        return;
    }

    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    if (bytes > pixels.capacity())
        pixels.reserve(std::max(bytes, 2 * pixels.capacity()));
    // Clear white, as the glyph sheets are: smooth filtering at a glyph's edge fades it
    // without darkening it.
    pixels.resize(bytes);
    for (std::size_t i = 0; i < bytes; i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = 0;
    }
    if (font && textW > 0) {
        const int x0 = alignment_ == TextAlignment::Left    ? 0
                       : alignment_ == TextAlignment::Right ? w - textW
                                                            : (w - textW) / 2;
        block.draw(*font, text_, alignment_, pixels.data(), w, h, x0, (h - textH) / 2);
    }

    if (Texture2D* current = texture()) {
        current->updateData(pixels.data(), w, h, scale);
    } else {
        setTexture(Texture2D::createWithData(pixels.data(), w, h, scale));
    }
    setTextureRect(Rect(Vec2(), Size(w / scale, h / scale)));
}

void Label::growVertices() { vertices_.resize(quads_.size() * 4 * static_cast<std::size_t>(quadsPerGlyph())); }

void Label::setOutline(Color3B color, float width)
{
    const float was = outlineWidth_;
    outlineColor_ = color;
    outlineWidth_ = std::max(0.0f, width);
    growVertices();
    verticesFresh_ = false;
    changedForDrawing();
    // The rims come with the layout; a counter's are made now, not in the frame it changes.
    if (outlineWidth_ != was && drawsGlyphs()) {
        if (sheet_ && outlineWidth_ > 0)
            sheet_->warmUpRims(GlyphSheet::kNumberCharacters, outlineWidth_ * Director::shared().contentScaleFactor());
        render();
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity)
{
    if (glyphQuads_ < 0) {
        Sprite::draw(renderer, worldTransform, opacity);
        return;
    }
    if (glyphQuads_ == 0)
        return;
    const auto alpha = static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    const Color4B color{color_.r, color_.g, color_.b, alpha};
    if (!verticesFresh_ || color != drawnColor_ || worldTransform != drawnTransform_)
        placeVertices(worldTransform, color);
    renderer.drawQuads(sheet_->texture(), vertices_.data(), glyphQuads_ * quadsPerGlyph(), blendMode());
}

void Label::placeVertices(const AffineTransform& t, Color4B color)
{
    // The rims first, all of them, so that none lies over a neighbouring glyph; they fade
    // with the text.
    const Color4B rim{outlineColor_.r, outlineColor_.g, outlineColor_.b, color.a};
    Vertex* out = vertices_.data();
    if (outlineWidth_ > 0) {
        for (int i = 0; i < glyphQuads_; ++i, out += 4) {
            const GlyphQuad& q = quads_[static_cast<std::size_t>(i)].rim;
            Renderer::writeQuad(out, t, q.box, q.uv, rim);
        }
    }
    for (int i = 0; i < glyphQuads_; ++i, out += 4) {
        const GlyphQuad& q = quads_[static_cast<std::size_t>(i)].glyph;
        Renderer::writeQuad(out, t, q.box, q.uv, color);
    }
    drawnTransform_ = t;
    drawnColor_ = color;
    verticesFresh_ = true;
}
} // namespace engine
