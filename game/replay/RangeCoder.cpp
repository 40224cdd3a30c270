/*
 * Narrows an interval by one decision at a time and moves a byte out or in whenever its top byte
 * is settled. Encoder and decoder keep the same range and update each Probability after using it,
 * so their splits agree.
 */
#include "replay/RangeCoder.h"

namespace replay {
namespace {

constexpr std::uint32_t kTop = 1u << 24;

// The updates keep zero between 15 and 4081 of 4096, and range is at least kTop here, so neither
// part of the split is ever empty.
std::uint32_t bound(std::uint32_t range, const Probability& p) { return (range >> Probability::kBits) * p.zero; }

} // namespace

void RangeEncoder::bit(Probability& p, bool bit)
{
    const std::uint32_t b = bound(range_, p);
    // A 0 takes the lower b of the range, a 1 the rest.
    if (bit) {
        low_ += b;
        range_ -= b;
    } else {
        range_ = b;
    }
    p.update(bit);
    normalise();
}

void RangeEncoder::plainBit(bool bit)
{
    range_ >>= 1;
    if (bit)
        low_ += range_;
    normalise();
}

void RangeEncoder::normalise()
{
    while (range_ < kTop) {
        range_ <<= 8;
        shiftLow();
    }
}

void RangeEncoder::shiftLow()
{
    // A carry out of low's 32 bits ripples through the bytes held back as 0xFF.
    if (static_cast<std::uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
        const auto carry = static_cast<std::uint8_t>(low_ >> 32);
        std::uint8_t held = cache_;
        // The first pass writes the cached byte, later ones the held 0xFF bytes. With 0x12 cached,
        // two held and a carry, 0x13 0x00 0x00 goes out.
        do {
            if (!first_)
                out_.push_back(static_cast<std::uint8_t>(held + carry));
            first_ = false;
            held = 0xFF;
        } while (--cacheSize_ != 0);
        cache_ = static_cast<std::uint8_t>(low_ >> 24);
    }
    ++cacheSize_;
    low_ = (low_ & 0x00FFFFFFu) << 8;
}

std::vector<std::uint8_t> RangeEncoder::finish()
{
    // One call for the cached byte and four for low's 32 bits.
    for (int i = 0; i < 5; ++i)
        shiftLow();
    return std::move(out_);
}

RangeDecoder::RangeDecoder(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size)
{
    // Four bytes, not five, because the encoder leaves its first one out.
    for (int i = 0; i < 4; ++i)
        code_ = (code_ << 8) | next();
}

std::uint8_t RangeDecoder::next()
{
    if (p_ == end_) {
        overran_ = true;
        return 0;
    }
    return *p_++;
}

void RangeDecoder::normalise()
{
    while (range_ < kTop) {
        range_ <<= 8;
        code_ = (code_ << 8) | next();
    }
}

bool RangeDecoder::bit(Probability& p)
{
    const std::uint32_t b = bound(range_, p);
    const bool one = code_ >= b;
    if (one) {
        code_ -= b;
        range_ -= b;
    } else {
        range_ = b;
    }
    p.update(one);
    normalise();
    return one;
}

bool RangeDecoder::plainBit()
{
    range_ >>= 1;
    const bool one = code_ >= range_;
    if (one)
        code_ -= range_;
    normalise();
    return one;
}

} // namespace replay
