#include "simulation/DressingRandom.h"

namespace simulation {

namespace {

constexpr std::int64_t kModulus = 2147483647;
// Values made while seeding and thrown away before the first draw.
constexpr int kWarmUp = 310;

} // namespace

DressingRandom::DressingRandom(std::uint32_t seed)
{
    std::int64_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
    ring_[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < 31; ++i) {
        word = (16807 * word) % kModulus;
        if (word < 0)
            word += kModulus;
        ring_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(word);
    }
    for (int i = 31; i < 34; ++i)
        ring_[static_cast<std::size_t>(i)] = ring_[static_cast<std::size_t>(i - 31)];
    index_ = 0;
    for (int i = 0; i < kWarmUp; ++i)
        next();
}

int DressingRandom::next()
{
    // r[n] = r[n - 31] + r[n - 3]; the ring holds r[n - 34] .. r[n - 1], oldest at index_.
    const std::uint32_t value =
        ring_[static_cast<std::size_t>((index_ + 3) % 34)] + ring_[static_cast<std::size_t>((index_ + 31) % 34)];
    ring_[static_cast<std::size_t>(index_)] = value;
    index_ = (index_ + 1) % 34;
    return static_cast<int>(value >> 1);
}

} // namespace simulation
