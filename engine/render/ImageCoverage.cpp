/*
 * Finds which cells of an RGBA image hold a pixel that is not fully transparent and covers those
 * cells, within a requested rectangle, by a few smaller rectangles. compute fills the grid of cell
 * flags that cut reads; before that, cut returns its default result of one uncut whole. cut walks
 * the grid row by row, turns each row's visible extent into a band, joins or folds bands to stay
 * within kMaxPieces, and clips them to the rectangle asked for.
 */
#include "engine/render/ImageCoverage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Band {
    int top = 0;
    int bottom = 0; // rows [top, bottom)
    int left = 0;
    int right = 0; // columns [left, right)
    long area() const { return static_cast<long>(bottom - top) * (right - left); }
};

Band merged(const Band& a, const Band& b)
{
    // Takes the top from a and the bottom from b, so a must lie above b; any empty rows between
    // them are covered too.
    return {a.top, b.bottom, std::min(a.left, b.left), std::max(a.right, b.right)};
}

// Folds the neighbouring pair whose bounding band adds the fewest cells.
void mergeCheapest(Band* bands, int& count)
{
    int best = 0;
    long bestCost = -1;
    for (int i = 0; i + 1 < count; ++i) {
        // One-row bands over columns 0 to 2 and 4 to 6 in adjacent rows cost 2 * 6 - 2 - 2 = 8
        // cells. Bands never overlap, so a cost is never negative and -1 can mean none yet.
        const long cost = merged(bands[i], bands[i + 1]).area() - bands[i].area() - bands[i + 1].area();
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    bands[best] = merged(bands[best], bands[best + 1]);
    std::copy(bands + best + 2, bands + count, bands + best + 1);
    --count;
}

} // namespace

void ImageCoverage::compute(const std::uint8_t* rgba, int width, int height)
{
    // Rounds up so that a partial cell at the edge counts: 10 pixels make 3 columns, the last 2
    // pixels wide.
    columns_ = (width + kCell - 1) / kCell;
    rows_ = (height + kCell - 1) / kCell;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(columns_) * rows_, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
        std::uint8_t* cells = &seen[static_cast<std::size_t>(y / kCell) * columns_];
        for (int c = 0; c < columns_; ++c) {
            if (cells[c])
                continue;
            const int end = std::min(width, (c + 1) * kCell);
            for (int x = c * kCell; x < end && !cells[c]; ++x)
                cells[c] = row[x * 4 + 3] != 0;
        }
    }
    // A cell beside a visible one can still take colour from it through linear filtering.
    cells_.assign(seen.size(), 0);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            if (!seen[static_cast<std::size_t>(r * columns_ + c)])
                continue;
            for (int nr = std::max(0, r - 1); nr <= std::min(rows_ - 1, r + 1); ++nr)
                for (int nc = std::max(0, c - 1); nc <= std::min(columns_ - 1, c + 1); ++nc)
                    cells_[static_cast<std::size_t>(nr * columns_ + nc)] = 1;
        }
}

ImageCoverage::Cut ImageCoverage::cut(const Rect& area) const
{
    Cut out;
    if (!known())
        return out;
    const int c0 = std::clamp(static_cast<int>(std::floor(area.minX() / kCell)), 0, columns_);
    // The lower limit c0 makes an area beyond the image an empty range instead of a reversed one.
    const int c1 = std::clamp(static_cast<int>(std::ceil(area.maxX() / kCell)), c0, columns_);
    const int r0 = std::clamp(static_cast<int>(std::floor(area.minY() / kCell)), 0, rows_);
    const int r1 = std::clamp(static_cast<int>(std::ceil(area.maxY() / kCell)), r0, rows_);

    // One spare, so a new band can arrive before the cheapest pair is folded.
    Band bands[kMaxPieces + 1];
    int count = 0;
    for (int r = r0; r < r1; ++r) {
        // Starts as an empty extent, so a row with nothing visible still has right <= left after
        // the scan and adds no band.
        int left = c1, right = c0;
        for (int c = c0; c < c1; ++c)
            if (shows(c, r)) {
                left = std::min(left, c);
                right = c + 1;
            }
        if (right <= left)
            continue;
        Band& last = bands[count > 0 ? count - 1 : 0];
        if (count > 0 && last.bottom == r && last.left == left && last.right == right) {
            last.bottom = r + 1;
            continue;
        }
        bands[count++] = {r, r + 1, left, right};
        if (count > kMaxPieces)
            mergeCheapest(bands, count);
    }

    double kept = 0.0;
    for (int i = 0; i < count; ++i) {
        const float x0 = std::max(area.minX(), static_cast<float>(bands[i].left * kCell));
        const float x1 = std::min(area.maxX(), static_cast<float>(bands[i].right * kCell));
        const float y0 = std::max(area.minY(), static_cast<float>(bands[i].top * kCell));
        const float y1 = std::min(area.maxY(), static_cast<float>(bands[i].bottom * kCell));
        out.pieces[static_cast<std::size_t>(i)] = Rect(x0, y0, x1 - x0, y1 - y0);
        kept += static_cast<double>(x1 - x0) * (y1 - y0);
    }
    out.count = count;
    // Cutting a picture that fills nearly all of its rectangle only adds quads.
    constexpr double kWorthCutting = 0.9;
    // For a 64 x 64 area the limit is 3686.4 pixels: keeping 60 full rows (3840) counts as whole,
    // 56 rows (3584) as cut.
    out.whole = kept >= kWorthCutting * static_cast<double>(area.size.width) * area.size.height;
    return out;
}

} // namespace engine
