#pragma once

#include <algorithm>
#include <array>

namespace engine {

// How high across the screen something opaque drawn later (the ground) hides everything
// behind it, from the screen's foot up: a height in screen points for each of a row of equal
// slices of the screen's width. A picture behind it leaves out what lies below.
struct ScreenFloor {
    static constexpr int kSlices = 64;
    float left = 0.0f;
    float sliceWidth = 0.0f;
    int slices = 0;
    std::array<float, kSlices> height{};

    // The lowest height over the screen's x from x0 to x1 (what lies off the screen is never
    // seen); 0 where nothing is known.
    float lowestOver(float x0, float x1) const
    {
        if (slices == 0 || sliceWidth <= 0.0f || x1 < left || x0 > left + sliceWidth * static_cast<float>(slices))
            return 0.0f;
        const int first = std::max(0, static_cast<int>((x0 - left) / sliceWidth));
        const int last = std::min(slices - 1, static_cast<int>((x1 - left) / sliceWidth));
        return *std::min_element(height.begin() + first, height.begin() + last + 1);
    }
};

} // namespace engine
