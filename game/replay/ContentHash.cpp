/*
 * Mixes each 32-bit word into the hash as four bytes, lowest first, whatever the CPU's byte order.
 */
#include "replay/ContentHash.h"

#include <bit>

namespace replay {

void ContentHash::add(std::uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8) {
        hash_ ^= (word >> shift) & 0xFFu;
        hash_ *= 0x100000001B3ull;
    }
}

void ContentHash::add(float value) { add(std::bit_cast<std::uint32_t>(value)); }

} // namespace replay
