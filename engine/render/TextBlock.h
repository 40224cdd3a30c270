#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TrueTypeFont;

enum class TextAlignment : std::uint8_t { Left, Center, Right };

// Text laid out and drawn whole, for what a glyph sheet does not draw: lines break at '\n'
// and, given a width, at the last space that fits (a word wider than the line where it
// must). Each line is placed as a one-line label places its glyphs: the pen in 26.6 with
// the font's kerning, each bitmap on the whole pixel below it, the line's box taking in the
// pen's start and end, ascent to descent and every bitmap. A block is kept and laid out
// again, so that once it has grown, new texts allocate nothing.
class TextBlock {
public:
    void layOut(const TrueTypeFont& font, const std::string& text, int wrapWidth);
    void clear()
    {
        lines_.clear();
        width_ = height_ = 0;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }

    // Draws the text laid out last (font and text as given then) into the alpha of an RGBA
    // image of w x h, top row first, with the block's top-left at (x0, y0), clipped to the
    // image; lines aligned within the block's width. The colour is the caller's to set.
    void draw(const TrueTypeFont& font, const std::string& text, TextAlignment alignment, std::uint8_t* rgba, int w,
              int h, int x0, int y0);

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        // The box relative to the pen's start and the line's top, in pixels.
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
    };
    // Measures text[begin, end) into line.
    void measure(const TrueTypeFont& font, const std::string& text, Line& line) const;
    // Where the line from begin ends (before end) so that it fits wrapWidth; next is where
    // the one after it starts.
    std::size_t fit(const TrueTypeFont& font, const std::string& text, std::size_t begin, std::size_t end,
                    int wrapWidth, std::size_t& next) const;

    std::vector<Line> lines_;
    std::vector<std::uint8_t> coverage_;
    int width_ = 0;
    int height_ = 0;
    int top_ = 0;
};

} // namespace engine
