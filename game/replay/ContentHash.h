#pragma once

#include <cstdint>

namespace replay {

// FNV-1a over the exact bits of what is fed in, so the same data gives the same hash in
// every build and on every CPU. Floats are fed as their bit patterns: a value that changed
// in its last bit is another level.
class ContentHash {
public:
    void add(std::uint32_t word);
    void add(std::int32_t word) { add(static_cast<std::uint32_t>(word)); }
    void add(float value);
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

} // namespace replay
