#pragma once

namespace engine {

// The next code point of NUL-terminated UTF-8, advancing p past it. A malformed sequence
// reads as U+FFFD and costs its lead byte only, so reading never runs past the end.
char32_t nextCodePoint(const char*& p);

} // namespace engine
