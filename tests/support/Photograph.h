#pragma once

// A frame of the desktop game kept as screens/NAME.png in the build folder, for a person to
// look at, and checked to be a picture rather than a blank.
#include "engine/platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace support {

// The plainest screen (the settings page at 480x320) shows some 500 colours in the sample;
// a blank or a lone fill shows one or two.
constexpr std::size_t kLeastColours = 50;

// Draws one frame with drawFrame while the platform captures it and saves it.
inline void photograph(engine::SdlPlatform& platform, const std::function<void()>& drawFrame, const std::string& name)
{
    platform.setFrameCapture(true);
    drawFrame();
    platform.setFrameCapture(false);
    const std::vector<std::uint8_t>& rgba = platform.capturedFrame();
    const int w = platform.capturedWidth(), h = platform.capturedHeight();
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(w * h * 4)) << name;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < rgba.size(); i += 4 * 97)
        colours.insert(std::uint32_t(rgba[i]) << 16 | std::uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    EXPECT_GT(colours.size(), kLeastColours) << name << " looks blank";
    std::filesystem::create_directories("screens");
    const std::string path = "screens/" + name + ".png";
    EXPECT_NE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4), 0) << path;
}

} // namespace support
