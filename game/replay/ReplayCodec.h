#pragma once

#include "replay/Replay.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace replay {

// The replay file: a small little-endian binary of our own.
//   "CTRP", u16 format version, u32 file size, u8 level, u8 truck, u8 wheel, u8 steering,
//   i32 protection, f32 design width, u64 content hash, u64 random state, u8 outcome, i32 time left, i32 score, i32
//   coins, u32 steps, then the controls of every step as one range-coded stream (ControlStream), and last a u32 CRC-32
//   of everything before it.
// A 60 s run of a player's inputs is a few hundred bytes. Version 1 kept the controls as
// varint runs; its files are refused as another version's.
constexpr std::uint16_t kFormatVersion = 2;
constexpr int kModelCount = 16;
// Longer than any run can last (90 s clock); a file claiming more is refused before any
// memory is taken for it.
constexpr std::uint32_t kMaxSteps = 60 * 60 * 5;

enum class ReadError {
    None,
    Empty,
    NotAReplay,
    Version,
    Truncated,
    Checksum,
    BadField,
    BadRuns,
    TrailingBytes,
};

// One line saying why a file was refused.
const char* describe(ReadError error);

std::vector<std::uint8_t> encodeReplay(const Replay& replay);
// Strict: every length and count is checked against the bytes there are before it is used,
// every field against its range; out is only written when the whole file is good.
ReadError decodeReplay(const std::uint8_t* data, std::size_t size, Replay& out);

} // namespace replay
