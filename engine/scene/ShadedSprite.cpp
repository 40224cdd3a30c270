/*
 * Draws an opaque, upright image as two batches: untextured quads with vertex colours for its
 * plain parts, and textured quads for the spans that need the picture. The rows found in the
 * texture at creation say which part is which. draw() falls back to the ordinary sprite when the
 * conditions for this are not met; otherwise it rebuilds the quads through writeQuads() only when
 * something they depend on has changed, and sends the stored ones again in other frames.
 */
#include "engine/scene/ShadedSprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

namespace {

Color4B tinted(Color4B c, Color3B tint)
{
    auto mul = [](std::uint8_t a, std::uint8_t b) {
        // Adding 127 before the division rounds to nearest: 200 tinted by 128 gives 25727 / 255,
        // so 100. A tint of 255 leaves the channel as it was.
        return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
    };
    return {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), 255};
}

} // namespace

ShadedSprite* ShadedSprite::create(const std::string& file)
{
    auto* sprite = new ShadedSprite();
    const bool made = sprite->initWithFile(file);
    if (made) {
        sprite->setBlendMode(BlendMode::Opaque);
        // draw() needs these rows; without usable ones it takes the ordinary sprite path.
        if (Texture2D* texture = sprite->texture())
            texture->findPlainRows();
    }
    return static_cast<ShadedSprite*>(autoreleased(sprite, made));
}

void ShadedSprite::draw(Renderer& renderer, const AffineTransform& t, float opacity)
{
    Texture2D* image = texture();
    const Rect& rect = textureRect();
    // Nonzero b or c means a turned or skewed sprite, while writeQuads() maps x and y separately
    // and can only make upright boxes. Opacity below 1 is ruled out because the quads are written
    // with full alpha.
    if (!image || rect.size.width <= 0 || rect.size.height <= 0 || opacity < 1.0f || blendMode() != BlendMode::Opaque ||
        t.b != 0.0f || t.c != 0.0f || image->name() == 0 || !image->plainRows() || !image->plainRows()->usable()) {
        Sprite::draw(renderer, t, opacity);
        return;
    }
    const Placing placing{t, pixelRect(), renderer.screen(), color()};
    // Transform, pixel rect, screen and tint together decide the quads, so a change in one of
    // them, or other rows, calls for new ones. picturesExact_ goes with the old quads and is reset
    // with them.
    if (placedFrom_ != image->plainRows() || placing != placed_) {
        placed_ = placing;
        placedFrom_ = image->plainRows();
        writeQuads(renderer, t);
        picturesExact_ = {};
    }
    // Four vertices make one quad, hence the division.
    renderer.drawQuads(nullptr, bands_.data(), static_cast<int>(bands_.size() / 4), BlendMode::Opaque);
    renderer.drawQuads(image, pictures_.data(), static_cast<int>(pictures_.size() / 4), BlendMode::Opaque,
                       picturesExact_);
}

void ShadedSprite::writeQuads(Renderer& renderer, const AffineTransform& t)
{
    const Texture2D* image = texture();
    const PlainRows& rows = *image->plainRows();
    const Rect whole = pixelRect();
    const ImageToScreen m = imageToScreen(t, whole);
    const Rect& screen = renderer.screen();
    // A box of image pixels clipped to the rect; false when none of it is on screen.
    auto shown = [&](Rect& box) {
        // Image rows count downwards, so minY is the top edge. The box is trimmed to the sprite's
        // rect but not to the screen: a box partly on screen is kept whole.
        const float left = std::max(box.minX(), whole.minX()), right = std::min(box.maxX(), whole.maxX());
        const float top = std::max(box.minY(), whole.minY()), bottom = std::min(box.maxY(), whole.maxY());
        if (right <= left || bottom <= top)
            return false;
        box = Rect(left, top, right - left, bottom - top);
        const float x0 = m.ax * left + m.bx, x1 = m.ax * right + m.bx, y0 = m.ay * bottom + m.by,
                    y1 = m.ay * top + m.by;
        // Left and right, or top and bottom, may have swapped under a negative scale, so both ends
        // are compared.
        return std::max(x0, x1) >= screen.minX() && std::min(x0, x1) <= screen.maxX() &&
               std::max(y0, y1) >= screen.minY() && std::min(y0, y1) <= screen.maxY();
    };
    // Corners bottom-left, bottom-right, top-left, top-right of the image box, as the batch
    // takes them; the bottom ones lie on the box's lower image row.
    auto write = [&](std::vector<Vertex>& out, const Rect& box, Color4B low, Color4B high, float perU, float perV) {
        const float xs[4] = {box.minX(), box.maxX(), box.minX(), box.maxX()};
        const float ys[4] = {box.maxY(), box.maxY(), box.minY(), box.minY()};
        for (int i = 0; i < 4; ++i) {
            const Color4B c = i < 2 ? low : high;
            out.push_back({m.ax * xs[i] + m.bx, m.ay * ys[i] + m.by, xs[i] * perU, ys[i] * perV, c.r, c.g, c.b, 255});
        }
    };
    const Color3B tint = color();
    // Room for the whole image once, so that no later cut allocates in a frame.
    if (bands_.capacity() == 0) {
        // A plain span costs one quad for each band its group crosses, a picture span one in all.
        // A group with three plain spans and one picture span across two bands needs six band
        // quads and one picture quad, so 24 and 4 vertices.
        std::size_t bandQuads = 0, pictureQuads = 0;
        for (int g = 0; g < rows.groupCount(); ++g) {
            const PlainRows::Group& group = rows.group(g);
            int bandsCrossed = 0;
            for (int b = 0; b < rows.bandCount(); ++b)
                bandsCrossed += rows.band(b).top < group.bottom && rows.band(b).bottom > group.top;
            for (int s = group.firstSpan; s < group.firstSpan + group.spanCount; ++s) {
                if (rows.span(s).picture)
                    ++pictureQuads;
                else
                    bandQuads += static_cast<std::size_t>(bandsCrossed);
            }
        }
        bands_.reserve(4 * bandQuads);
        pictures_.reserve(4 * pictureQuads);
    }
    bands_.clear();
    pictures_.clear();
    for (int g = 0; g < rows.groupCount(); ++g) {
        const PlainRows::Group& group = rows.group(g);
        for (int b = 0; b < rows.bandCount(); ++b) {
            const PlainRows::Band& band = rows.band(b);
            // The rows shared by group and band: 10 to 30 with 20 to 50 gives 20 to 30. When they
            // do not meet, bottom is not above top in value and the span loop never starts.
            const int top = std::max(group.top, band.top), bottom = std::min(group.bottom, band.bottom);
            for (int s = group.firstSpan; bottom > top && s < group.firstSpan + group.spanCount; ++s) {
                const PlainRows::Span& span = rows.span(s);
                Rect box(static_cast<float>(span.left), static_cast<float>(top),
                         static_cast<float>(span.right - span.left), static_cast<float>(bottom - top));
                if (span.picture || !shown(box))
                    continue;
                // shown() has already trimmed the box, so the colours are taken at the edges
                // actually drawn and a cut does not shift the shading.
                write(bands_, box, tinted(band.at(box.maxY()), tint), tinted(band.at(box.minY()), tint), 0.0f, 0.0f);
            }
        }
    }
    // Here the tint travels as the vertex colour beside the texture, whereas the bands have it
    // multiplied in.
    const Color4B plain{tint.r, tint.g, tint.b, 255};
    // Texture coordinates are fractions of the whole image, not of the rect: pixel 64 of 256
    // becomes 0.25.
    const float perU = 1.0f / static_cast<float>(image->pixelsWide());
    const float perV = 1.0f / static_cast<float>(image->pixelsHigh());
    for (int g = 0; g < rows.groupCount(); ++g) {
        const PlainRows::Group& group = rows.group(g);
        for (int s = group.firstSpan; s < group.firstSpan + group.spanCount; ++s) {
            const PlainRows::Span& span = rows.span(s);
            // Picture spans take the full height of their group, since bands matter only to the
            // plain colours.
            Rect box(static_cast<float>(span.left), static_cast<float>(group.top),
                     static_cast<float>(span.right - span.left), static_cast<float>(group.bottom - group.top));
            if (span.picture && shown(box))
                write(pictures_, box, plain, plain, perU, perV);
        }
    }
}

} // namespace engine
