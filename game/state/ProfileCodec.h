#pragma once

#include <cstddef>
#include <cstdint>

class GameState;

// The profile's bytes, apart from any file: what a layout holds, whether it can be trusted.
// The file has no header; its size tells the layouts apart. The game now writes the
// current 764-byte layout followed by a trailer (a mark and a CRC-32 of those 764 bytes):
// every reader treats what lies past the current layout as nothing, so older games still
// read the file, and this one can tell a damaged file from a sound one.
namespace ProfileCodec {

constexpr std::size_t kFirstLayoutSize = 208;
constexpr std::size_t kSecondLayoutSize = 248;
constexpr std::size_t kCurrentLayoutSize = 764;
constexpr std::size_t kTrailerSize = 8;
constexpr std::size_t kStoredSize = kCurrentLayoutSize + kTrailerSize;

enum class Condition {
    Sound,    // a size some version wrote, a matching trailer if any, every value in range
    Repaired, // a sound size, but values out of range were brought back into it
    Refused,  // a size no version wrote, or a trailer that does not match: not to be trusted
};

struct Reading {
    Condition condition = Condition::Sound;
    // "old_version1" or "old_version2": the layout the size picked.
    const char* layoutLine = "";
    // Why the file is not sound, for the log; empty when it is.
    const char* problem = "";
};

// Starts from the start values, then takes what the bytes hold and repairs it. Even a
// refused file is read as far as it goes, in the layout its size falls into, for when no
// better copy exists.
Reading decode(const std::uint8_t* bytes, std::size_t size, GameState& into);
// The current layout and its trailer.
void encode(const GameState& state, std::uint8_t (&out)[kStoredSize]);

} // namespace ProfileCodec
