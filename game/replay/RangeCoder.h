#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace replay {

// A binary range coder with adaptive probabilities: each coded decision costs about the
// information it carries, so a decision that nearly always goes one way costs a small
// fraction of a bit. Integers only, so every build and CPU codes the same bytes.
class Probability {
public:
    static constexpr int kBits = 12;
    static constexpr std::uint32_t kOne = 1u << kBits;
    // Of a 0; starts undecided and moves a sixteenth of the way towards what was seen.
    std::uint32_t zero = kOne / 2;
    void update(bool bit)
    {
        if (bit)
            zero -= zero >> kShift;
        else
            zero += (kOne - zero) >> kShift;
    }

private:
    static constexpr int kShift = 4;
};

class RangeEncoder {
public:
    void bit(Probability& p, bool bit);
    // A bit of even odds, without a model.
    void plainBit(bool bit);
    // The bytes so far and the pending ones; the encoder is done after this.
    std::vector<std::uint8_t> finish();

private:
    void shiftLow();
    void normalise();

    std::vector<std::uint8_t> out_;
    std::uint64_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint8_t cache_ = 0;
    std::uint64_t cacheSize_ = 1;
    // The first byte out is always 0 (no carry can reach it) and is not stored.
    bool first_ = true;
};

// Reads past the end as zero bytes and remembers that it did.
class RangeDecoder {
public:
    RangeDecoder(const std::uint8_t* data, std::size_t size);
    bool bit(Probability& p);
    bool plainBit();
    bool overran() const { return overran_; }

private:
    std::uint8_t next();
    void normalise();

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint32_t code_ = 0;
    bool overran_ = false;
};

} // namespace replay
