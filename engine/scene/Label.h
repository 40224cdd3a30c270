#pragma once

#include "engine/render/TextBlock.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace engine {

class GlyphSheet;

// A line (or, with dimensions, a wrapped block) of TrueType text. Text is rendered white at
// the content scale, so it stays sharp at scale 2 and takes its colour from the node tint.
// A single line is laid out from its font's glyph sheet into quads drawn through the
// renderer's batch: lines of one font and size share a texture and a draw call, and a
// changed text allocates nothing once its glyphs have been seen. A wrapped
// block, or a line whose glyphs the sheet has no room for, is rendered whole into a texture
// of its own.
class Label : public Sprite {
public:
    // fontFile: "Moire.ttf" (or "Moire"); fontSize in points.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
    // dimensions in points: the text wraps at the width and is aligned inside the box,
    // centred vertically.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                         TextAlignment alignment);

    bool initWithString(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                        TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const std::string& fontFile() const { return fontFile_; }
    float fontSize() const { return fontSize_; }
    // Whether the text is drawn as glyph quads (rather than as a texture of its own).
    bool drawsGlyphs() const { return glyphQuads_ >= 0; }

    // A rim of colour around every glyph, width points wide (0 for none), so that a text
    // reads over any background. Each glyph's rim is baked once into the glyph sheet and
    // drawn beneath the glyphs in the same batch; a text drawn as a texture of its own has
    // none.
    void setOutline(Color3B color, float width);
    float outlineWidth() const { return outlineWidth_; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;

private:
    // One glyph's box in the label's space (points, y up) and its place in the sheet.
    struct GlyphQuad {
        Rect box;
        Rect uv;
    };
    // A glyph and, while outlined, its rim.
    struct GlyphQuads {
        GlyphQuad glyph;
        GlyphQuad rim;
    };

    Label() = default;
    void render();
    bool layOutGlyphs(float scale, int pixelSize);
    void placeVertices(const AffineTransform& t, Color4B color);
    // Quads drawn a glyph: its rim, if any, and the glyph.
    int quadsPerGlyph() const { return outlineWidth_ > 0 ? 2 : 1; }
    void growVertices();
    void renderWhole(float scale, int pixelSize);

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
    GlyphSheet* sheet_ = nullptr;
    int sheetPixelSize_ = 0;
    std::vector<GlyphQuads> quads_;
    // Quads in use; negative while the text is drawn as a texture.
    int glyphQuads_ = -1;
    // The quads in world space as last drawn: a still label sends them again as they are.
    std::vector<Vertex> vertices_;
    AffineTransform drawnTransform_;
    Color4B drawnColor_;
    bool verticesFresh_ = false;
    Color3B outlineColor_;
    float outlineWidth_ = 0;
};

} // namespace engine
