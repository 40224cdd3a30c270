#pragma once

#include <cstddef>
#include <cstdint>

namespace replay {

// CRC-32 (the zip and PNG polynomial): catches the truncations, flipped bits and pasted
// fragments a stored replay meets far better than a sum would.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

} // namespace replay
