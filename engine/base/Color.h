/*
 * Plain colour values, opaque white by default, with conversions between bytes of 0..255 and
 * floats of 0..1.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr bool operator==(const Color4F&) const = default;
};

constexpr Color3B kWhite3B{255, 255, 255};
constexpr Color3B kBlack3B{0, 0, 0};

constexpr Color4F toColor4F(Color4B c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

constexpr Color4B toColor4B(Color4F c)
{
    auto to8 = [](float v) {
        // Clamps first, as casting an out-of-range float is undefined, then rounds to nearest: 0.5
        // gives 127.5 + 0.5 = 128, and 1.2 gives 255.
        return static_cast<std::uint8_t>((v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)) * 255.0f + 0.5f);
    };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

} // namespace engine
