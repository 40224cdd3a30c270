/*
 * Splits an opaque image into vertical colour shades and the cells that differ from them. compute
 * takes one plain colour per row, marks the cells holding other colours, then has fitBands turn
 * the row colours into linear bands and cutGroups turn the marked cells into spans shared by
 * groups of rows. Both append to fixed arrays through the member counts, which compute must zero
 * first. If either runs out of room, the counts go back to zero and the image is reported
 * unusable.
 */
#include "engine/render/PlainRows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Packs red into the lowest byte and alpha into the highest, so channel(colour, 0) is red and
// colour >> 24 is alpha.
std::uint32_t pixelAt(const std::uint8_t* rgba, int width, int x, int y)
{
    const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

float channel(std::uint32_t colour, int c) { return static_cast<float>((colour >> (8 * c)) & 0xffu); }

// The clamp matters for band edges, which lie half a row beyond the measured colours and can fall
// below 0 or above 255.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// The colour of the row's longest run of equal pixels: a picture crossing the row rarely
// outruns the plain colour around it.
std::uint32_t rowColour(const std::uint8_t* rgba, int width, int y)
{
    std::uint32_t best = pixelAt(rgba, width, 0, y);
    int bestRun = 0;
    for (int x = 0; x < width;) {
        const std::uint32_t colour = pixelAt(rgba, width, x, y);
        int end = x + 1;
        while (end < width && pixelAt(rgba, width, end, y) == colour)
            ++end;
        // A strict comparison keeps the leftmost of equally long runs.
        if (end - x > bestRun) {
            bestRun = end - x;
            best = colour;
        }
        x = end;
    }
    return best;
}

// Rows [top, bottom) as one linear shade through the centres of its first and last rows.
PlainRows::Band bandThrough(const std::uint32_t* rowColours, int top, int bottom)
{
    const int last = bottom - 1;
    float edges[2][3];
    for (int c = 0; c < 3; ++c) {
        // Rows 0 to 3 going from 10 to 16 have a slope of 2, so the edges become 9 and 17, and the
        // centre of row 0 gives 9 + 0.125 * 8 = 10 again. A single row has no slope and gets equal
        // edges.
        const float first = channel(rowColours[top], c), end = channel(rowColours[last], c);
        const float slope = last > top ? (end - first) / static_cast<float>(last - top) : 0.0f;
        edges[0][c] = first - 0.5f * slope;
        edges[1][c] = end + 0.5f * slope;
    }
    return {top, bottom, Color4B{toByte(edges[0][0]), toByte(edges[0][1]), toByte(edges[0][2]), 255},
            Color4B{toByte(edges[1][0]), toByte(edges[1][1]), toByte(edges[1][2]), 255}};
}

// Tests the rows in between as well as the ends, through the same Band::at a caller would use. One
// level of difference is allowed because the edges and the mixed colour are both rounded to bytes.
bool shadesEveryRow(const PlainRows::Band& band, const std::uint32_t* rowColours)
{
    for (int row = band.top; row < band.bottom; ++row) {
        const Color4B shaded = band.at(static_cast<float>(row) + 0.5f);
        const std::uint8_t got[3] = {shaded.r, shaded.g, shaded.b};
        for (int c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(got[c]) - static_cast<int>(channel(rowColours[row], c))) > 1)
                return false;
    }
    return true;
}

} // namespace

Color4B PlainRows::Band::at(float row) const
{
    // Needs bottom > top, which bandThrough's callers ensure by passing at least one row. Heights
    // outside the band take the nearest edge's colour.
    const float f = std::clamp((row - static_cast<float>(top)) / static_cast<float>(bottom - top), 0.0f, 1.0f);
    auto mix = [f](std::uint8_t a, std::uint8_t b) {
        return toByte(static_cast<float>(a) + f * (static_cast<float>(b) - static_cast<float>(a)));
    };
    return {mix(topColour.r, bottomColour.r), mix(topColour.g, bottomColour.g), mix(topColour.b, bottomColour.b), 255};
}

void PlainRows::compute(const std::uint8_t* rgba, int width, int height)
{
    // Set before any early return, so an empty or rejected image also counts as examined; known
    // says nothing about usable.
    known_ = true;
    bandCount_ = groupCount_ = spanCount_ = 0;
    if (width <= 0 || height <= 0)
        return;
    std::vector<std::uint32_t> rowColours(static_cast<std::size_t>(height));
    const int cellColumns = (width + kCell - 1) / kCell, cellRows = (height + kCell - 1) / kCell;
    // One flag per cell, set for the pixel's own cell and those its neighbours fall in: a
    // differing pixel at x = 15 marks columns 0 and 1, since 16 / 16 is 1.
    std::vector<std::uint8_t> pictured(static_cast<std::size_t>(cellColumns) * cellRows, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t plain = rowColour(rgba, width, y);
        rowColours[static_cast<std::size_t>(y)] = plain;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = pixelAt(rgba, width, x, y);
            // One pixel that is not fully opaque rejects the image; the counts are still zero
            // here, so usable stays false.
            if (colour >> 24 != 0xffu)
                return;
            if (colour == plain)
                continue;
            // Linear filtering carries a pixel's colour up to one pixel away.
            for (int cy = std::max(0, y - 1) / kCell; cy <= std::min(height - 1, y + 1) / kCell; ++cy)
                for (int cx = std::max(0, x - 1) / kCell; cx <= std::min(width - 1, x + 1) / kCell; ++cx)
                    pictured[static_cast<std::size_t>(cy) * cellColumns + cx] = 1;
        }
    }
    if (!fitBands(rowColours.data(), height) || !cutGroups(pictured.data(), cellColumns, cellRows, width, height))
        bandCount_ = groupCount_ = spanCount_ = 0;
}

bool PlainRows::fitBands(const std::uint32_t* rowColours, int height)
{
    // Each band reaches as far down as one straight shade still gives every row its colour.
    for (int top = 0; top < height;) {
        if (bandCount_ == kMaxBands)
            return false;
        // A one-row band always fits, so top advances on every pass. The band is refitted through
        // each new last row and ends at the first row that breaks the tolerance.
        Band band = bandThrough(rowColours, top, top + 1);
        while (band.bottom < height) {
            const Band longer = bandThrough(rowColours, top, band.bottom + 1);
            if (!shadesEveryRow(longer, rowColours))
                break;
            band = longer;
        }
        bands_[static_cast<std::size_t>(bandCount_++)] = band;
        top = band.bottom;
    }
    return true;
}

bool PlainRows::cutGroups(const std::uint8_t* pictured, int cellColumns, int cellRows, int width, int height)
{
    for (int cy = 0; cy < cellRows; ++cy) {
        const int first = spanCount_;
        for (int cx = 0; cx < cellColumns; ++cx) {
            const bool picture = pictured[static_cast<std::size_t>(cy) * cellColumns + cx] != 0;
            const int right = std::min(width, (cx + 1) * kCell);
            // Comparing with first keeps a row's opening span from extending the last span of the
            // row above.
            if (spanCount_ > first && spans_[static_cast<std::size_t>(spanCount_ - 1)].picture == picture) {
                spans_[static_cast<std::size_t>(spanCount_ - 1)].right = right;
                continue;
            }
            if (spanCount_ == kMaxSpans)
                return false;
            // Spans are stored before the row is compared with the group above, so even a row that
            // will be folded away needs free places here.
            spans_[static_cast<std::size_t>(spanCount_++)] = {cx * kCell, right, picture};
        }
        const int bottom = std::min(height, (cy + 1) * kCell);
        // Cut as the group above: that group reaches down instead.
        if (groupCount_ > 0) {
            Group& above = groups_[static_cast<std::size_t>(groupCount_ - 1)];
            const auto* mine = spans_.begin() + first;
            const auto* theirs = spans_.begin() + above.firstSpan;
            if (above.spanCount == spanCount_ - first &&
                std::equal(mine, mine + above.spanCount, theirs, [](const Span& a, const Span& b) {
                    return a.left == b.left && a.right == b.right && a.picture == b.picture;
                })) {
                above.bottom = bottom;
                // Gives back the places this row took; the next row writes over them.
                spanCount_ = first;
                continue;
            }
        }
        if (groupCount_ == kMaxGroups)
            return false;
        groups_[static_cast<std::size_t>(groupCount_++)] = {cy * kCell, bottom, first, spanCount_ - first};
    }
    return true;
}

} // namespace engine
