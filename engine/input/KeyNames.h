#pragma once

#include "engine/input/Keys.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Names of keys and pad buttons, in two forms: a token for files ("PageUp", "PadA",
// "Shift+Tab"), read back exactly, and the words shown to a player ("Page Up", "Pad A").
std::string inputToken(InputCode code);
std::optional<InputCode> inputFromToken(std::string_view token);
std::string inputLabel(InputCode code);

} // namespace engine
