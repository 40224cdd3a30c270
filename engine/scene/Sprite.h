#pragma once

#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageCoverage.h"
#include "engine/scene/Node.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

class Texture2D;
struct SpriteFrame;

// A textured quad: a rectangle of a texture (in points), optionally flipped, tinted by the
// node colour and faded by its opacity. Anchor (0.5, 0.5). Drawn through the renderer's
// batch, so sprites sharing a texture and blend mode cost one draw call together.
class Sprite : public Node {
public:
    static Sprite* create();
    // The image's frame when an atlas in the sprite frame cache holds it, else the image
    // from the texture cache. A missing image gives an empty sprite (drawn as nothing)
    // after the cache's log line, so a lost asset never stops the game.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    ~Sprite() override;

    // Keeps the texture rect when the new texture is at least as large; otherwise takes the
    // whole new texture. Either way the sprite leaves its atlas frame, if it had one.
    void setTexture(Texture2D* texture);
    Texture2D* texture() const { return texture_; }
    // In points of the image, origin top-left (for a sprite drawn from an atlas frame, of
    // the image packed there); also becomes the content size.
    void setTextureRect(const Rect& rect);
    // A part of the content box (points) that an opaque picture drawn above always hides: it
    // is left out, so a glow behind an icon draws as a ring, and an opaque background does
    // not fill what a button hides. An empty box leaves out nothing.
    void setCoveredBox(const Rect& box);
    const Rect& coveredBox() const { return coveredBox_; }
    const Rect& textureRect() const { return rect_; }

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendMode(BlendMode mode)
    {
        uvDirty_ = uvDirty_ || mode != blend_;
        blend_ = mode;
        changedForDrawing();
    }
    BlendMode blendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;
    void prepareImages() override;

protected:
    Sprite();
    // Factory tail for this class and subclasses: autoreleases, or deletes after a failed init.
    static Sprite* autoreleased(Sprite* sprite, bool initialised);
    // The rect in image pixels (origin top-left).
    Rect pixelRect() const;
    // Image pixels to the screen as the whole quad maps them under an upright transform: a
    // point at column x, row y lands at (x * ax + bx, y * ay + by). Quads cut from the rect
    // this way meet exactly, edge on edge.
    struct ImageToScreen {
        float ax, bx, ay, by;
    };
    ImageToScreen imageToScreen(const AffineTransform& t, const Rect& whole) const;

private:
    // The uv rectangle for the current texture, rect and flips, and the pieces cut from it;
    // redone only when one of them, or the texture's image (a label re-rendering into it, a
    // file decoded at its first draw), has changed.
    const Rect& uvRect();
    struct Piece {
        Rect box; // in content space
        Rect uv;
    };
    void cutPieces();
    Piece pieceFor(const Rect& pixels, const Rect& whole) const;
    // A rect repeating its image side by side (a backdrop strip reaching far past the screen)
    // is drawn as the image's columns in view, each cut to the rows that show anything.
    void cutColumns();
    // The rect's pieces around the covered box, each cut to what shows anything when scan.
    void cutAround(const Rect& whole, bool scan);
    bool drawColumns(Renderer& renderer, const AffineTransform& worldTransform, Color4B color, BlendMode blend);
    bool initWithFrame(const SpriteFrame& frame, const Rect& rect);

    Texture2D* texture_ = nullptr;
    Rect rect_;
    // Where the image starts inside the texture: zero unless drawn from an atlas frame.
    Vec2 frameOrigin_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
    Rect uv_;
    bool uvDirty_ = true;
    int uvPixelsWide_ = 0;
    int uvPixelsHigh_ = 0;
    float uvScale_ = 0;
    // Only the parts of the rect that show anything are drawn (cut_); a turned sprite draws
    // their bounding piece, as quads meeting at a slant could leave a seam.
    std::array<Piece, ImageCoverage::kMaxPieces> pieces_;
    int pieceCount_ = 0;
    Piece bounds_;
    bool cut_ = false;
    bool cutFromCoverage_ = false;
    Rect coveredBox_;
    // Per column of the image: its first and past-the-last rows that show anything, pixels.
    struct ColumnRows {
        float top = 0;
        float bottom = 0;
    };
    static constexpr int kMaxColumns = 16;
    static constexpr int kMaxColumnQuads = 256;
    std::vector<ColumnRows> columns_;
    bool inColumns_ = false;
    float columnWidth_ = 0;
    const Texture2D* columnsOf_ = nullptr;
};

} // namespace engine
