#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// An opaque sky as the asset generator paints one: a three-stop gradient from top to bottom,
// a soft sun glow and a hard-edged cloud over it. RGBA, top row first.
inline std::vector<std::uint8_t> skyImage(int width, int height)
{
    using Rgb = std::array<float, 3>;
    const Rgb stops[3] = {{52, 100, 164}, {128, 176, 222}, {214, 232, 246}};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        const float f = t < 0.55f ? t / 0.55f : (t - 0.55f) / 0.45f;
        const Rgb& a = stops[t < 0.55f ? 0 : 1];
        const Rgb& b = stops[t < 0.55f ? 1 : 2];
        for (int x = 0; x < width; ++x) {
            Rgb c{a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])};
            const float glow = std::max(0.0f, 0.6f - std::hypot(x - 0.75f * width, y - 0.3f * height) / 20.0f);
            const bool cloud = std::hypot(x - 0.25f * width, y - 0.5f * height) < 7.5f;
            for (float& v : c)
                v = cloud ? 250.0f : v + glow * (255.0f - v);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<std::uint8_t>(std::lround(c[static_cast<std::size_t>(k)]));
            p[3] = 255;
        }
    }
    return rgba;
}
