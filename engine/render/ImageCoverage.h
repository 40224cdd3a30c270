#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// Which parts of an image show anything, in square cells of kCell pixels. Every wholly
// transparent pixel a sprite covers still costs the rasteriser a blended fragment, so
// sprites draw only the bands of their rectangle that hold visible cells.
class ImageCoverage {
public:
    static constexpr int kCell = 4;
    // At most this many rectangles per cut: more quads cost more than the fill they save.
    static constexpr int kMaxPieces = 8;

    // Rectangles in image pixels (origin top-left) that together hold every visible pixel
    // of `area`; linear filtering's reach is included.
    struct Cut {
        std::array<Rect, kMaxPieces> pieces;
        int count = 0;
        bool whole = true; // nothing worth cutting: draw `area` as it is
    };

    void compute(const std::uint8_t* rgba, int width, int height);
    bool known() const { return columns_ > 0; }
    Cut cut(const Rect& area) const;

private:
    bool shows(int column, int row) const { return cells_[static_cast<std::size_t>(row * columns_ + column)] != 0; }

    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> cells_;
};

} // namespace engine
