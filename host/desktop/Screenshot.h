#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes RGBA pixels (top row first) as a PNG file; false when it cannot.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);
