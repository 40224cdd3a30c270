/*
 * Codes controls one step at a time through ControlModel, which predicts a step's flags and value
 * from the steps just before it. One template serves both directions: with Encoding it writes the
 * decisions it is given, with Decoding it ignores them and returns those read. Both sides must
 * therefore make the same decisions in the same order and update the same state, or everything
 * after the first difference decodes wrongly. A change to the model changes the stored format.
 */
#include "replay/ControlStream.h"

#include "replay/RangeCoder.h"

#include <bit>

namespace replay {
namespace {

constexpr int kFlagBits = 3;
constexpr std::uint32_t kFlagMask = (1u << kFlagBits) - 1;
constexpr int kFlagValues = 1 << kFlagBits;
// A value keeps to 29 bits, so a difference of two needs at most 30 and a magnitude's
// prefix never reaches this.
constexpr int kMaxPrefix = 32;
// The range left for a zigzag value once three of the 32 bits have gone to the flags.
constexpr std::int64_t kMinValue = -(std::int64_t{1} << 28);
constexpr std::int64_t kMaxValue = (std::int64_t{1} << 28) - 1;

// Even zigzag numbers are zero and up, odd ones negative: 6 gives 3 and 5 gives -3.
std::int64_t valueOf(std::uint32_t word)
{
    const std::uint32_t zigzag = word >> kFlagBits;
    return (zigzag & 1u) ? -static_cast<std::int64_t>(zigzag >> 1) - 1 : static_cast<std::int64_t>(zigzag >> 1);
}

// The inverse of valueOf: 3 becomes 6 and -3 becomes 5, then the flags fill the low three bits.
// The value must lie within kMinValue to kMaxValue to keep its top bits.
std::uint32_t wordOf(std::uint32_t flags, std::int64_t value)
{
    const auto zigzag = static_cast<std::uint32_t>(value >= 0 ? 2 * value : -2 * value - 1);
    return zigzag << kFlagBits | flags;
}

// The encoder and the decoder walk the same model: coding a decision returns it, given
// (encoding) or read (decoding).
struct Encoding {
    RangeEncoder& coder;
    bool bit(Probability& p, bool value)
    {
        coder.bit(p, value);
        return value;
    }
    bool plainBit(bool value)
    {
        coder.plainBit(value);
        return value;
    }
};

struct Decoding {
    RangeDecoder& coder;
    bool bit(Probability& p, bool /*value*/) { return coder.bit(p); }
    bool plainBit(bool /*value*/) { return coder.plainBit(); }
};

// Exp-Golomb numbers with an adaptive prefix and adaptive leading bits: small numbers are
// cheap, large ones possible.
struct NumberModel {
    Probability prefix[kMaxPrefix + 1];
    // The two bits below the leading one, per length (the second also by the first).
    Probability lead[kMaxPrefix + 1][3];

    // Bad when a decoded prefix runs past any value's.
    template <class Bits>
    std::uint64_t code(Bits& bits, std::uint64_t number, bool& bad)
    {
        // Adding one gives even 0 a leading bit. Number 5 becomes 6, binary 110, so length is 2:
        // the prefix is 1, 1, 0 and the bits after the leading one are 1, 0. When decoding, number
        // means nothing and the coder ignores what is derived from it.
        const std::uint64_t shifted = number + 1;
        const int length = std::bit_width(shifted) - 1;
        int n = 0;
        // From here on only n counts, not length, since n is what both directions know.
        while (bits.bit(prefix[n], n < length)) {
            if (++n > kMaxPrefix - 1) {
                bad = true;
                return 0;
            }
        }
        // Starts as the implied leading bit; in the example it grows 1, 3, 6, and 5 is returned.
        std::uint64_t out = 1;
        for (int i = n - 1; i >= 0; --i) {
            const bool given = ((shifted >> i) & 1u) != 0;
            const int below = n - 1 - i;
            bool b;
            if (below == 0)
                b = bits.bit(lead[n][0], given);
            else if (below == 1)
                b = bits.bit(lead[n][1 + (out & 1u)], given);
            else
                b = bits.plainBit(given);
            out = out << 1 | (b ? 1u : 0u);
        }
        return out - 1;
    }
};

class ControlModel {
public:
    // Codes one step's word (ignored when decoding) and returns the word coded.
    template <class Bits>
    std::uint32_t step(Bits& bits, std::uint32_t word, bool& bad)
    {
        const std::uint32_t givenFlags = word & kFlagMask;
        // Walks a binary tree from the top flag down, so each flag is also predicted by those
        // above it. Flags 101 take node through 1, 3, 6 and 13, and 13 - 8 gives 5.
        std::uint32_t node = 1;
        for (int i = kFlagBits - 1; i >= 0; --i)
            node =
                node << 1 | (bits.bit(flags_[lastFlags_][flagsBefore_][node], ((givenFlags >> i) & 1u) != 0) ? 1u : 0u);
        const std::uint32_t flags = node - kFlagValues;

        const std::int64_t given = valueOf(word);
        // A value leaving zero has its own probabilities, apart from one already in motion.
        const bool fromZero = last_ == 0;
        std::int64_t value = last_;
        const bool changed = bits.bit(changed_[changes_][fromZero ? 1 : 0], given != last_);
        if (changed) {
            // From zero a change can not lead to zero, so the question is skipped there.
            if (!fromZero && bits.bit(toZero_, given == 0)) {
                value = 0;
            } else {
                const std::int64_t difference = given - last_;
                const bool down = bits.bit(sign_[fromZero ? 1 : 0], difference < 0);
                const std::uint64_t size =
                    difference < 0 ? static_cast<std::uint64_t>(-difference) : static_cast<std::uint64_t>(difference);
                // A change is at least 1, so size - 1 is coded and no code is spent on a
                // difference of 0.
                const std::uint64_t magnitude = magnitude_[fromZero ? 1 : 0].code(bits, size - 1, bad) + 1;
                // Limits what a decoded magnitude can be before it is added to last_; the widest
                // step is from one end of the range to the other.
                if (bad || magnitude > static_cast<std::uint64_t>(kMaxValue - kMinValue))
                    bad = true;
                else
                    value = down ? last_ - static_cast<std::int64_t>(magnitude)
                                 : last_ + static_cast<std::int64_t>(magnitude);
            }
        }
        // Even an allowed magnitude can carry last_ out of range. Zero keeps wordOf within its
        // limits while bad reports the failure.
        if (value < kMinValue || value > kMaxValue) {
            bad = true;
            value = 0;
        }
        // The older flags must be saved before lastFlags_ is overwritten.
        flagsBefore_ = lastFlags_;
        lastFlags_ = flags;
        // Keeps whether each of the last two steps changed the value, the newest in the low bit.
        changes_ = (changes_ << 1 | (changed ? 1u : 0u)) & 3u;
        last_ = value;
        return wordOf(flags, value);
    }

private:
    Probability flags_[kFlagValues][kFlagValues][kFlagValues];
    Probability changed_[4][2];
    Probability toZero_;
    Probability sign_[2];
    NumberModel magnitude_[2];
    std::uint32_t lastFlags_ = 0;
    std::uint32_t flagsBefore_ = 0;
    std::uint32_t changes_ = 0;
    std::int64_t last_ = 0;
};

} // namespace

std::vector<std::uint8_t> encodeControls(const std::vector<ControlRun>& runs)
{
    RangeEncoder coder;
    Encoding bits{coder};
    ControlModel model;
    bool bad = false;
    for (const ControlRun& run : runs) {
        // Every step is coded singly, so how equal steps are split into runs leaves no trace: runs
        // of 2 and 3 steps with one word give the bytes of a single run of 5.
        for (std::uint32_t i = 0; i < run.steps; ++i)
            model.step(bits, run.controls, bad);
    }
    return coder.finish();
}

bool decodeControls(const std::uint8_t* data, std::size_t size, std::uint32_t steps, std::vector<ControlRun>& runs)
{
    RangeDecoder coder(data, size);
    Decoding bits{coder};
    ControlModel model;
    bool bad = false;
    runs.clear();
    for (std::uint32_t i = 0; i < steps && !bad; ++i) {
        const std::uint32_t word = model.step(bits, 0, bad);
        if (!runs.empty() && runs.back().controls == word)
            ++runs.back().steps;
        else
            runs.push_back({1, word});
    }
    // On false, runs may hold the steps decoded up to the failure.
    return !bad && !coder.overran();
}

} // namespace replay
