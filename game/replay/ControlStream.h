#pragma once

#include "replay/Replay.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace replay {

// A run's controls, step by step, as one range-coded stream. Each step's word is read as
// ControlsWord lays it out: three flag bits (the pedals) and a zigzag-coded signed value
// above them (the pitch). The flags are modelled on the two steps before, the value as kept,
// dropped to zero, or moved by a small signed difference, so a held pedal and a held or
// slowly moving tilt cost a fraction of a bit a step. Any 32-bit word codes and decodes
// exactly.
std::vector<std::uint8_t> encodeControls(const std::vector<ControlRun>& runs);

// The steps the bytes hold, joined into runs of equal words. False when the bytes do not
// decode to that many steps; whether they are the one encoding of those steps is for the
// caller to check by encoding them again.
bool decodeControls(const std::uint8_t* data, std::size_t size, std::uint32_t steps, std::vector<ControlRun>& runs);

} // namespace replay
