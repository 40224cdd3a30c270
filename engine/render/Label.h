#pragma once

#include "engine/scene/Sprite.h"

#include <string>

namespace engine {

enum class TextAlignment : std::uint8_t { Left, Center, Right };

// A line (or, with dimensions, a wrapped block) of TrueType text drawn as a sprite. The text
// is rendered white at the content scale, so it stays sharp at scale 2 and takes its colour
// from the node tint; it is rendered again only when setString changes it.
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

private:
    Label() = default;
    void render();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
};

} // namespace engine
