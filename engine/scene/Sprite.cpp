/*
 * Draws a rectangle of a texture as few, tight quads, leaving out parts that would add nothing to
 * the screen. The setters store their value, mark the cached geometry stale through uvDirty_ and
 * do no cutting. draw() has the texture decoded, then calls uvRect(), which rebuilds the uv and,
 * through cutPieces(), the pieces or columns if anything they depend on has changed. It then tries
 * the columns first, and falls back to the whole quad, the bounding piece or the single pieces.
 * Rects are in points, coverage and cutting in image pixels with rows running down, and content
 * space has y running up.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace engine {

Sprite::Sprite()
{
    anchor_ = Vec2(0.5f, 0.5f);
    drawsInsideContent_ = true;
}

Sprite::~Sprite()
{
    if (texture_)
        texture_->release();
}

Sprite* Sprite::autoreleased(Sprite* sprite, bool initialised)
{
    // The object has not been autoreleased yet, so a failed init can delete it directly, and the
    // caller gets null.
    if (!initialised) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create()
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file)
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithFile(file, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithTexture(texture, rect));
}

// A null texture with an empty rect is a valid state: draw() returns early until a texture is set.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& file)
{
    // The rect handed on starts at zero because it is relative to the frame; the frame's own place
    // in the atlas goes into frameOrigin_.
    if (const SpriteFrame* frame = SpriteFrameCache::shared().frame(file))
        return initWithFrame(*frame, Rect(Vec2(), frame->rect.size));
    return initWithTexture(TextureCache::shared().addImage(file));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    if (const SpriteFrame* frame = SpriteFrameCache::shared().frame(file))
        return initWithFrame(*frame, rect);
    return initWithTexture(TextureCache::shared().addImage(file), rect);
}

// The order matters: setTexture() resets frameOrigin_ to zero, so the origin is stored after it.
// The rect comes last, replacing whatever rect setTexture() may have fallen back to and marking
// the uv stale for the new origin.
bool Sprite::initWithFrame(const SpriteFrame& frame, const Rect& rect)
{
    setTexture(frame.texture);
    frameOrigin_ = frame.rect.origin;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    const Rect whole = texture ? Rect(Vec2(), texture->contentSize()) : Rect();
    return initWithTexture(texture, whole);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    // Leaving an atlas frame moves the uv even when the same texture is passed in, so this has to
    // happen before the early return below.
    uvDirty_ = uvDirty_ || frameOrigin_ != Vec2();
    frameOrigin_ = Vec2();
    if (texture == texture_)
        return;
    // The new texture is retained before the old one is released, so the sprite holds its
    // reference before giving anything up.
    if (texture)
        texture->retain();
    if (texture_)
        texture_->release();
    texture_ = texture;
    uvDirty_ = true;
    changedForDrawing();
    if (texture_) {
        const Size size = texture_->contentSize();
        // An empty rect, or one reaching past the new texture, is replaced by the whole texture.
        // On a 64 x 64 texture a rect at (0, 0) of 32 x 32 stays, while one at (40, 0) ends at 72
        // and is replaced.
        if (rect_.size.width <= 0 || rect_.maxX() > size.width || rect_.maxY() > size.height)
            setTextureRect(Rect(Vec2(), size));
    }
}

void Sprite::setTextureRect(const Rect& rect)
{
    rect_ = rect;
    uvDirty_ = true;
    changedForDrawing();
    // The content size follows the rect, and the cutting code divides by it; draw() turns away
    // empty rects before that happens.
    setContentSize(rect.size);
}

void Sprite::setCoveredBox(const Rect& box)
{
    coveredBox_ = box;
    // The box changes no uv, but the pieces are cut again only when uvRect() finds this flag set.
    uvDirty_ = true;
    changedForDrawing();
}

void Sprite::setFlipX(bool flip)
{
    // Or-ing keeps a rebuild that is already pending; setting the same flip again does not ask for
    // one.
    uvDirty_ = uvDirty_ || flip != flipX_;
    flipX_ = flip;
    changedForDrawing();
}

void Sprite::setFlipY(bool flip)
{
    uvDirty_ = uvDirty_ || flip != flipY_;
    flipY_ = flip;
    changedForDrawing();
}

// Needs a texture, which draw() has checked. Size, scale and coverage are compared as well as the
// flag, because the texture can change on its own without any setter of this sprite being called.
const Rect& Sprite::uvRect()
{
    const int pixelsWide = texture_->pixelsWide(), pixelsHigh = texture_->pixelsHigh();
    const float scale = texture_->scale();
    if (!uvDirty_ && pixelsWide == uvPixelsWide_ && pixelsHigh == uvPixelsHigh_ && scale == uvScale_ &&
        texture_->coverage().known() == cutFromCoverage_)
        return uv_;
    const float pw = static_cast<float>(pixelsWide), ph = static_cast<float>(pixelsHigh);
    const float x = frameOrigin_.x + rect_.minX(), y = frameOrigin_.y + rect_.minY();
    // Points become pixels through the scale, then fractions of the texture: x = 10 at scale 2 in
    // a texture 256 pixels wide gives u0 = 20 / 256.
    float u0 = x * scale / pw, u1 = (x + rect_.size.width) * scale / pw;
    float v0 = y * scale / ph, v1 = (y + rect_.size.height) * scale / ph;
    if (flipX_)
        std::swap(u0, u1);
    if (flipY_)
        std::swap(v0, v1);
    // A flip shows as a negative size: u from 0.25 to 0.5 flipped becomes origin 0.5 and width
    // -0.25.
    uv_ = Rect(u0, v0, u1 - u0, v1 - v0);
    uvDirty_ = false;
    uvPixelsWide_ = pixelsWide;
    uvPixelsHigh_ = pixelsHigh;
    uvScale_ = scale;
    // The pieces share the uv's cache, so they are cut in the same rebuild and cannot lag behind
    // it.
    cutPieces();
    return uv_;
}

// Takes no account of flips: these are the pixels read, not the way round they are shown.
Rect Sprite::pixelRect() const
{
    const float scale = texture_->scale();
    return Rect((frameOrigin_.x + rect_.minX()) * scale, (frameOrigin_.y + rect_.minY()) * scale,
                rect_.size.width * scale, rect_.size.height * scale);
}

// Leaves one of three states for draw(): neither flag set means the whole quad, cut_ means the
// stored pieces (none if nothing shows), and inColumns_ means the repeated columns. Everything is
// reset first, so each early return below means the whole quad.
void Sprite::cutPieces()
{
    cut_ = false;
    inColumns_ = false;
    pieceCount_ = 0;
    const ImageCoverage& coverage = texture_->coverage();
    cutFromCoverage_ = coverage.known();
    const Rect whole = pixelRect();
    const bool inImage = whole.minX() >= 0 && whole.minY() >= 0 &&
                         whole.maxX() <= static_cast<float>(texture_->pixelsWide()) &&
                         whole.maxY() <= static_cast<float>(texture_->pixelsHigh());
    const bool boxed = coveredBox_.size.width > 0 && coveredBox_.size.height > 0;
    // An opaque picture shows everywhere but under the box, with nothing to scan.
    if (blend_ == BlendMode::Opaque && boxed && inImage) {
        cutAround(whole, false);
        return;
    }
    // Other opaque and pre-multiplied pictures draw whole: no scan, though their rect may
    // change every frame (the sky behind the ground).
    if (!cutFromCoverage_ || (blend_ != BlendMode::Normal && blend_ != BlendMode::Additive))
        return;
    // Rows outside the image are not cut; only sideways repeats are handled, by the columns below.
    if (whole.minY() < 0 || whole.maxY() > static_cast<float>(texture_->pixelsHigh()))
        return;
    if (whole.minX() < 0 || whole.maxX() > static_cast<float>(texture_->pixelsWide())) {
        cutColumns();
        return;
    }
    if (boxed) {
        cutAround(whole, true);
        return;
    }
    const ImageCoverage::Cut cut = coverage.cut(whole);
    if (cut.whole)
        return;
    cut_ = true;
    pieceCount_ = cut.count;
    // The extents start inside out, so the first piece replaces all four and the later ones widen
    // them.
    float x0 = whole.maxX(), y0 = whole.maxY(), x1 = whole.minX(), y1 = whole.minY();
    for (int i = 0; i < cut.count; ++i) {
        const Rect& p = cut.pieces[static_cast<std::size_t>(i)];
        pieces_[static_cast<std::size_t>(i)] = pieceFor(p, whole);
        x0 = std::min(x0, p.minX());
        y0 = std::min(y0, p.minY());
        x1 = std::max(x1, p.maxX());
        y1 = std::max(y1, p.maxY());
    }
    bounds_ = cut.count > 0 ? pieceFor(Rect(x0, y0, x1 - x0, y1 - y0), whole) : Piece{};
}

// Splits the rect into up to four pieces around the covered box and appends them from pieceCount_,
// which cutPieces() has just set to zero.
void Sprite::cutAround(const Rect& whole, bool scan)
{
    // The covered box in image pixels; content y runs up, image rows down.
    const float w = contentSize_.width, h = contentSize_.height;
    // Fractions of the content box. With content 100 x 50 and a box at (20, 10) of 30 x 20, x runs
    // 0.2 to 0.5, and y, turned over, 0.4 to 0.8.
    float x0 = coveredBox_.minX() / w, x1 = coveredBox_.maxX() / w;
    float y0 = 1.0f - coveredBox_.maxY() / h, y1 = 1.0f - coveredBox_.minY() / h;
    // A flip mirrors the range and swaps its ends: 0.2 to 0.5 becomes 0.5 to 0.8. The pair is
    // computed from both old values before either is assigned.
    if (flipX_)
        std::tie(x0, x1) = std::pair(1.0f - x1, 1.0f - x0);
    if (flipY_)
        std::tie(y0, y1) = std::pair(1.0f - y1, 1.0f - y0);
    // Clamping lets the box reach past the content: the ring parts on that side shrink to nothing
    // and are skipped below.
    const float left = whole.minX() + std::clamp(x0, 0.0f, 1.0f) * whole.size.width;
    const float right = whole.minX() + std::clamp(x1, 0.0f, 1.0f) * whole.size.width;
    const float top = whole.minY() + std::clamp(y0, 0.0f, 1.0f) * whole.size.height;
    const float bottom = whole.minY() + std::clamp(y1, 0.0f, 1.0f) * whole.size.height;
    // The strips above and below span the full width and the side ones just the box's height, so
    // none overlap and no pixel blends twice. For the box above on a 100 x 50 pixel image: (0, 0,
    // 100, 20), (0, 40, 100, 10), (0, 20, 20, 20) and (50, 20, 50, 20).
    const Rect ring[] = {Rect(whole.minX(), whole.minY(), whole.size.width, top - whole.minY()),
                         Rect(whole.minX(), bottom, whole.size.width, whole.maxY() - bottom),
                         Rect(whole.minX(), top, left - whole.minX(), bottom - top),
                         Rect(right, top, whole.maxX() - right, bottom - top)};
    cut_ = true;
    float bx0 = whole.maxX(), by0 = whole.maxY(), bx1 = whole.minX(), by1 = whole.minY();
    for (const Rect& piece : ring) {
        if (piece.size.width <= 0 || piece.size.height <= 0)
            continue;
        const ImageCoverage::Cut cut = scan ? texture_->coverage().cut(piece) : ImageCoverage::Cut{};
        Rect shows = piece;
        if (!cut.whole) {
            if (cut.count == 0)
                continue;
            // What shows within a ring part is merged into one bounding rect, which keeps each
            // part to a single quad.
            float px0 = piece.maxX(), py0 = piece.maxY(), px1 = piece.minX(), py1 = piece.minY();
            for (int i = 0; i < cut.count; ++i) {
                const Rect& p = cut.pieces[static_cast<std::size_t>(i)];
                px0 = std::min(px0, p.minX());
                py0 = std::min(py0, p.minY());
                px1 = std::max(px1, p.maxX());
                py1 = std::max(py1, p.maxY());
            }
            shows = Rect(px0, py0, px1 - px0, py1 - py0);
        }
        pieces_[static_cast<std::size_t>(pieceCount_++)] = pieceFor(shows, whole);
        bx0 = std::min(bx0, shows.minX());
        by0 = std::min(by0, shows.minY());
        bx1 = std::max(bx1, shows.maxX());
        by1 = std::max(by1, shows.maxY());
    }
    bounds_ = pieceCount_ > 0 ? pieceFor(Rect(bx0, by0, bx1 - bx0, by1 - by0), whole) : Piece{};
}

void Sprite::cutColumns()
{
    // Once per image: a strip cut anew every frame (its foot behind the ground) scans nothing.
    if (columnsOf_ == texture_ && !columns_.empty()) {
        inColumns_ = true;
        return;
    }
    // The owner is noted even if no columns fit; the list then stays empty, so the next rebuild
    // tries again.
    columns_.clear();
    columnsOf_ = texture_;
    const int wide = texture_->pixelsWide(), high = texture_->pixelsHigh();
    // Halves the count from 16 until the columns are equally wide in whole pixels and each spans
    // whole coverage cells. If even two do not fit, the strip is not drawn by columns.
    int count = kMaxColumns;
    while (count > 1 && (wide % count != 0 || (wide / count) % ImageCoverage::kCell != 0))
        count /= 2;
    if (count < 2)
        return;
    columnWidth_ = static_cast<float>(wide / count);
    for (int i = 0; i < count; ++i) {
        const ImageCoverage::Cut cut = texture_->coverage().cut(
            Rect(static_cast<float>(i) * columnWidth_, 0, columnWidth_, static_cast<float>(high)));
        // Starts as an inverted range, so a column where nothing shows keeps bottom above top and
        // drawColumns() skips it.
        ColumnRows rows{static_cast<float>(high), 0};
        if (cut.whole)
            rows = {0, static_cast<float>(high)};
        for (int p = 0; p < cut.count; ++p) {
            rows.top = std::min(rows.top, cut.pieces[static_cast<std::size_t>(p)].minY());
            rows.bottom = std::max(rows.bottom, cut.pieces[static_cast<std::size_t>(p)].maxY());
        }
        columns_.push_back(rows);
    }
    inColumns_ = true;
}

// Returns true when the strip is dealt with, including when none of it is in view, and false when
// the caller must draw it another way.
bool Sprite::drawColumns(Renderer& renderer, const AffineTransform& t, Color4B color, BlendMode blend)
{
    // The mapping below works for upright transforms only and divides by t.a. The repeat wrap is
    // needed because u runs outside 0 to 1.
    if (!inColumns_ || t.b != 0.0f || t.c != 0.0f || t.a == 0.0f ||
        texture_->texParameters().wrapS != TextureWrap::Repeat)
        return false;
    const Rect whole = pixelRect();
    const float w = contentSize_.width;
    const Rect& screen = renderer.screen();
    // The screen's edges taken back into content points; a mirrored transform (negative a) brings
    // them out in reverse order.
    float x0 = (screen.minX() - t.tx) / t.a, x1 = (screen.maxX() - t.tx) / t.a;
    if (x0 > x1)
        std::swap(x0, x1);
    x0 = std::max(x0, 0.0f);
    x1 = std::min(x1, w);
    if (x1 <= x0)
        return true;
    const float perPoint = whole.size.width / w;
    float p0 = whole.minX() + x0 * perPoint, p1 = whole.minX() + x1 * perPoint;
    if (flipX_) {
        // Flipped, the content's left edge shows the rect's right end, so the distances count back
        // from there.
        p0 = whole.maxX() - x1 * perPoint;
        p1 = whole.maxX() - x0 * perPoint;
    }
    const int count = static_cast<int>(columns_.size());
    // A half-open range of columns that may start below zero: with columns 64 wide, pixels -70 to
    // 100 give first = -2 and last = 2.
    const int first = static_cast<int>(std::floor(p0 / columnWidth_));
    const int last = static_cast<int>(std::ceil(p1 / columnWidth_));
    // Everywhere at once (a recording): a quad per column would cost more than it saves.
    if (last - first > kMaxColumnQuads)
        return false;
    // Written straight into the batch, as dozens of quads a frame go through here.
    const auto [ax, bx, ay, by] = imageToScreen(t, whole);
    const float perU = 1.0f / static_cast<float>(texture_->pixelsWide());
    const float perV = 1.0f / static_cast<float>(texture_->pixelsHigh());
    static_assert(kMaxColumnQuads <= Renderer::kMaxQuads, "a strip's columns go into the batch at once");
    // Reserves for the worst case; the loop may skip some, and commitQuads() reports how many were
    // really written.
    Vertex* quads = renderer.reserveQuads(texture_, last - first, blend);
    int n = 0;
    for (int c = first; c < last; ++c) {
        // In C++ the remainder keeps the sign, so the count is added back: of 8 columns, -1
        // becomes 7.
        const ColumnRows& rows = columns_[static_cast<std::size_t>(((c % count) + count) % count)];
        const float top = std::max(rows.top, whole.minY()), bottom = std::min(rows.bottom, whole.maxY());
        const float left = std::max(static_cast<float>(c) * columnWidth_, whole.minX());
        const float right = std::min(static_cast<float>(c + 1) * columnWidth_, whole.maxX());
        if (bottom <= top || right <= left)
            continue;
        const float x0s = ax * left + bx, x1s = ax * right + bx, yb = ay * bottom + by, yt = ay * top + by;
        // u is left unwrapped for the sampler to repeat: pixel 576 of an image 512 wide gives
        // 1.125.
        const float u0 = left * perU, u1 = right * perU, vb = bottom * perV, vt = top * perV;
        Vertex* v = &quads[static_cast<std::size_t>(n++) * 4];
        // Corners go bottom left, bottom right, top left, top right.
        v[0] = {x0s, yb, u0, vb, color.r, color.g, color.b, color.a};
        v[1] = {x1s, yb, u1, vb, color.r, color.g, color.b, color.a};
        v[2] = {x0s, yt, u0, vt, color.r, color.g, color.b, color.a};
        v[3] = {x1s, yt, u1, vt, color.r, color.g, color.b, color.a};
    }
    renderer.commitQuads(n);
    return true;
}

// Valid only while t.b and t.c are zero, and with a content size that is not empty. With 200
// pixels from zero over 100 points, a = 1 and tx = 10, ax is 0.5 and bx 10, so pixel 200 lands at
// 110.
Sprite::ImageToScreen Sprite::imageToScreen(const AffineTransform& t, const Rect& whole) const
{
    const float perPoint = whole.size.width / contentSize_.width;
    const float h = contentSize_.height;
    return {(flipX_ ? -t.a : t.a) / perPoint, t.tx + (flipX_ ? t.a * whole.maxX() : -t.a * whole.minX()) / perPoint,
            (flipY_ ? t.d : -t.d) * h / whole.size.height,
            t.ty + (flipY_ ? -t.d * h * whole.minY() : t.d * h * (whole.maxY())) / whole.size.height};
}

// The piece of the content box that shows these image pixels, with their uv: the same
// mapping the whole quad has, so every screen pixel samples the texture where it did.
Sprite::Piece Sprite::pieceFor(const Rect& pixels, const Rect& whole) const
{
    const float w = contentSize_.width, h = contentSize_.height;
    const float fx0 = (pixels.minX() - whole.minX()) / whole.size.width;
    const float fx1 = (pixels.maxX() - whole.minX()) / whole.size.width;
    const float fy0 = (pixels.minY() - whole.minY()) / whole.size.height;
    const float fy1 = (pixels.maxY() - whole.minY()) / whole.size.height;
    const float pw = static_cast<float>(texture_->pixelsWide()), ph = static_cast<float>(texture_->pixelsHigh());
    float left = fx0 * w, right = fx1 * w, uLeft = pixels.minX() / pw, uRight = pixels.maxX() / pw;
    if (flipX_) {
        // Mirrored within the box: fractions 0.2 to 0.5 of a width of 100 land at 50 to 80. The uv
        // ends swap too, so the same texels stay under them.
        left = (1.0f - fx1) * w;
        right = (1.0f - fx0) * w;
        std::swap(uLeft, uRight);
    }
    // Image rows run down, content y runs up.
    float bottom = (1.0f - fy1) * h, top = (1.0f - fy0) * h, vTop = pixels.minY() / ph, vBottom = pixels.maxY() / ph;
    if (flipY_) {
        bottom = fy0 * h;
        top = fy1 * h;
        std::swap(vTop, vBottom);
    }
    return {Rect(left, bottom, right - left, top - bottom), Rect(uLeft, vTop, uRight - uLeft, vBottom - vTop)};
}

// Asking for the name makes the texture decode, as draw() relies on too, so doing it here spares
// the first draw that work.
void Sprite::prepareImages()
{
    if (texture_)
        texture_->name();
    Node::prepareImages();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity)
{
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0)
        return;
    // Rounds to nearest: 0.5 gives 128. The clamp keeps the cast within a byte.
    const auto alpha = static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    // An opaque sprite on its way in or out blends after all.
    const BlendMode blend = blend_ == BlendMode::Opaque && alpha < 255 ? BlendMode::Normal : blend_;
    const Color4B color{color_.r, color_.g, color_.b, alpha};
    // Decoded first, so that its first frame already skips the clear parts; a file that
    // would not decode draws nothing, as a missing one does.
    if (texture_->name() == 0)
        return;
    const Rect& uv = uvRect();
    // Only where a clear texel adds nothing to the screen.
    const bool clearAddsNothing = blend == BlendMode::Normal || blend == BlendMode::Additive;
    if (clearAddsNothing && drawColumns(renderer, worldTransform, color, blend))
        return;
    // Pieces may replace the whole quad where clear texels add nothing, or for an opaque picture,
    // whose pieces come from the covered box alone.
    if (!cut_ || !(clearAddsNothing || blend == BlendMode::Opaque)) {
        renderer.drawQuad(texture_, worldTransform, Rect(Vec2(), contentSize_), uv, color, blend);
        return;
    }
    if (worldTransform.b != 0.0f || worldTransform.c != 0.0f) {
        // With no pieces the bounds are empty, and nothing needs drawing.
        if (pieceCount_ > 0)
            renderer.drawQuad(texture_, worldTransform, bounds_.box, bounds_.uv, color, blend);
        return;
    }
    for (int i = 0; i < pieceCount_; ++i) {
        const Piece& p = pieces_[static_cast<std::size_t>(i)];
        renderer.drawQuad(texture_, worldTransform, p.box, p.uv, color, blend);
    }
}

} // namespace engine
