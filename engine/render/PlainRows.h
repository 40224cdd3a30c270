#pragma once

#include "engine/base/Color.h"

#include <array>
#include <cstdint>

namespace engine {

// Where an opaque image is a plain shading from top to bottom, each row one colour from side
// to side (a sky's gradient), and where it holds a picture. A software rasteriser fills a
// colour-shaded quad for a fraction of what sampling a texture costs, so such an image can be
// drawn as a few shaded bands, with only its pictures sampled from the texture.
class PlainRows {
public:
    // Pictures are found in square cells of kCell pixels.
    static constexpr int kCell = 16;
    static constexpr int kMaxBands = 8;
    static constexpr int kMaxGroups = 48;
    static constexpr int kMaxSpans = 192;

    // Rows [top, bottom) of image pixels (origin top) shade linearly from topColour at the
    // top edge to bottomColour at the bottom edge, and so give every row its colour within
    // one level.
    struct Band {
        int top = 0;
        int bottom = 0;
        Color4B topColour;
        Color4B bottomColour;
        // The colour at a height within the band, in rows from the image's top edge.
        Color4B at(float row) const;
    };
    // Columns [left, right) of a group's rows: drawn from the bands, or sampled as a
    // picture. A plain span is plain one pixel beyond its edges too, so linear filtering of
    // the whole image would have given it the bands' colours as well.
    struct Span {
        int left = 0;
        int right = 0;
        bool picture = false;
    };
    // Rows [top, bottom) cut into the same spans from side to side.
    struct Group {
        int top = 0;
        int bottom = 0;
        int firstSpan = 0;
        int spanCount = 0;
    };

    // Leaves the image unusable when it is not wholly opaque or its plain parts would need
    // more bands, groups or spans than there is room for.
    void compute(const std::uint8_t* rgba, int width, int height);
    bool known() const { return known_; }
    bool usable() const { return bandCount_ > 0; }

    int bandCount() const { return bandCount_; }
    const Band& band(int i) const { return bands_[static_cast<std::size_t>(i)]; }
    int groupCount() const { return groupCount_; }
    const Group& group(int i) const { return groups_[static_cast<std::size_t>(i)]; }
    const Span& span(int i) const { return spans_[static_cast<std::size_t>(i)]; }

private:
    bool fitBands(const std::uint32_t* rowColours, int height);
    bool cutGroups(const std::uint8_t* pictured, int cellColumns, int cellRows, int width, int height);

    bool known_ = false;
    int bandCount_ = 0;
    int groupCount_ = 0;
    int spanCount_ = 0;
    std::array<Band, kMaxBands> bands_{};
    std::array<Group, kMaxGroups> groups_{};
    std::array<Span, kMaxSpans> spans_{};
};

} // namespace engine
