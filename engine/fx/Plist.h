#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One value of a flat property list.
struct PlistValue {
    enum class Type { Real, Integer, String, Bool };
    Type type = Type::Real;
    double number = 0.0; // reals, integers, and booleans as 0 / 1
    std::string text;    // strings only
};

using PlistDict = std::vector<std::pair<std::string, PlistValue>>;

// Reads an XML property list whose root is one <dict> of <key> and <real>, <integer>,
// <string>, <true/> or <false/> pairs (the particle file format). Nested containers,
// unknown elements, malformed numbers and truncation are errors: the result is false and
// error says why. Never reads past text, never recurses, so any input is safe.
bool parsePlistDict(std::string_view text, PlistDict& out, std::string& error);

} // namespace engine
