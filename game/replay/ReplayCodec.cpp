/*
 * Turns a replay into bytes and back: a fixed header, the range-coded controls, then a CRC over
 * everything before it. Writer and Reader handle numbers lowest byte first, so the layout does not
 * depend on the CPU. The fields have no tags, so encodeReplay and decodeReplay must list them in
 * the same order and widths. Decoding checks identity, version, length and checksum before it
 * reads the fields, so each kind of bad file gets its own error.
 */
#include "replay/ReplayCodec.h"

#include "levels/data/LevelCount.h"
#include "replay/Checksum.h"
#include "replay/ControlStream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace replay {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'C', 'T', 'R', 'P'};
// Magic 4, version 2, length 4, four single bytes, protection 4, width 4, two hashes or states of
// 8, outcome 1, three figures of 4 and steps 4 make 55. It must change with any field.
constexpr std::size_t kHeaderSize = 55;
constexpr std::size_t kChecksumSize = 4;
// The logical screen is 320 points high and 480 to 720 wide.
constexpr float kMinDesignWidth = 480.0f;
constexpr float kMaxDesignWidth = 720.0f;

class Writer {
public:
    void bytes(const std::uint8_t* p, std::size_t n) { out_.insert(out_.end(), p, p + n); }
    void u8(std::uint32_t v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    void u16(std::uint32_t v) { fixed(v, 2); }
    void u32(std::uint32_t v) { fixed(v, 4); }
    void u64(std::uint64_t v) { fixed(v, 8); }
    std::vector<std::uint8_t>& data() { return out_; }

private:
    // Lowest byte first: 0x1234 in two bytes is written as 0x34, 0x12.
    void fixed(std::uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            u8(static_cast<std::uint32_t>((v >> (8 * i)) & 0xFFu));
    }
    std::vector<std::uint8_t> out_;
};

// Reads never run past end_; a read that would sets failed_ and gives 0.
class Reader {
public:
    Reader(const std::uint8_t* p, const std::uint8_t* end) : p_(p), end_(end) {}
    std::uint32_t u8() { return static_cast<std::uint32_t>(fixed(1)); }
    std::uint32_t u16() { return static_cast<std::uint32_t>(fixed(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(fixed(4)); }
    std::uint64_t u64() { return fixed(8); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    bool failed() const { return failed_; }

private:
    std::uint64_t fixed(int n)
    {
        if (end_ - p_ < n) {
            failed_ = true;
            // Moving to the end makes every later read fail too, instead of picking up leftover
            // bytes as another field.
            p_ = end_;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<std::uint64_t>(p_[i]) << (8 * i);
        p_ += n;
        return v;
    }
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    bool failed_ = false;
};

// Relies on Unfinished being the last enumerator.
bool validOutcome(std::uint32_t v) { return v <= static_cast<std::uint32_t>(Outcome::Unfinished); }

} // namespace

const char* describe(ReadError error)
{
    switch (error) {
    case ReadError::None:
        return "good";
    case ReadError::Empty:
        return "the file is empty";
    case ReadError::NotAReplay:
        return "not a Crag Trek replay";
    case ReadError::Version:
        return "made by another version of the game (unknown replay format)";
    case ReadError::Truncated:
        return "the file is cut short";
    case ReadError::Checksum:
        return "the file is damaged (checksum mismatch)";
    case ReadError::BadField:
        return "the file holds an impossible level, truck, steering, screen or outcome";
    case ReadError::BadRuns:
        return "the file's control steps are malformed";
    case ReadError::TrailingBytes:
        return "the file has bytes past its end";
    }
    return "unreadable";
}

std::vector<std::uint8_t> encodeReplay(const Replay& r)
{
    Writer w;
    w.bytes(kMagic.data(), kMagic.size());
    w.u16(kFormatVersion);
    // The length is not known until the controls are coded, so its place is remembered and filled
    // with zero for now.
    const std::size_t sizeAt = w.data().size();
    w.u32(0);
    w.u8(static_cast<std::uint32_t>(r.level));
    w.u8(static_cast<std::uint32_t>(r.truck));
    w.u8(static_cast<std::uint32_t>(r.wheel));
    w.u8(static_cast<std::uint32_t>(r.steering));
    w.u32(static_cast<std::uint32_t>(r.protection));
    // Stored as its bit pattern, so the width comes back exactly.
    w.u32(std::bit_cast<std::uint32_t>(r.designWidth));
    w.u64(r.contentHash);
    w.u64(r.randomState);
    w.u8(static_cast<std::uint32_t>(r.outcome));
    w.u32(static_cast<std::uint32_t>(r.timeLeft));
    w.u32(static_cast<std::uint32_t>(r.score));
    w.u32(static_cast<std::uint32_t>(r.coins));
    w.u32(r.steps());
    const std::vector<std::uint8_t> stream = encodeControls(r.runs);
    w.bytes(stream.data(), stream.size());
    std::vector<std::uint8_t>& out = w.data();
    // Counts the checksum that is still to be added, so the stated length is that of the whole
    // file.
    const std::size_t total = out.size() + kChecksumSize;
    for (int i = 0; i < 4; ++i)
        out[sizeAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((total >> (8 * i)) & 0xFFu);
    // Taken after the length is filled in, since the checksum covers that as well.
    w.u32(crc32(out.data(), out.size()));
    return std::move(out);
}

ReadError decodeReplay(const std::uint8_t* data, std::size_t size, Replay& out)
{
    if (size == 0)
        return ReadError::Empty;
    // The size is tested first so that memcmp never reads past a shorter file.
    if (size < kMagic.size() || std::memcmp(data, kMagic.data(), kMagic.size()) != 0)
        return ReadError::NotAReplay;
    Reader head(data + kMagic.size(), data + size);
    // failed() tells a version number that was cut off from one that is merely different.
    if (head.u16() != kFormatVersion)
        return head.failed() ? ReadError::Truncated : ReadError::Version;
    // The file states its own length, so a cut is told apart from damage.
    const std::uint32_t declared = head.u32();
    // The minimum of 59 bytes also keeps the subtractions for body and streamSize below from
    // wrapping.
    if (head.failed() || size < declared || size < kHeaderSize + kChecksumSize)
        return ReadError::Truncated;
    if (size > declared)
        return ReadError::TrailingBytes;
    const std::size_t body = size - kChecksumSize;
    Reader tail(data + body, data + size);
    if (tail.u32() != crc32(data, body))
        return ReadError::Checksum;

    // The 6 skips the version and the length, already read. Ending at body keeps the checksum from
    // being read as a field.
    Reader in(data + kMagic.size() + 6, data + body);
    // Filled apart from out, which stays as it was unless every check passes.
    Replay r;
    r.level = static_cast<int>(in.u8());
    r.truck = static_cast<int>(in.u8());
    r.wheel = static_cast<int>(in.u8());
    r.steering = static_cast<int>(in.u8());
    r.protection = in.i32();
    r.designWidth = std::bit_cast<float>(in.u32());
    r.contentHash = in.u64();
    r.randomState = in.u64();
    const std::uint32_t outcome = in.u8();
    r.timeLeft = in.i32();
    r.score = in.i32();
    r.coins = in.i32();
    const std::uint32_t steps = in.u32();
    // The single bytes can not be negative, so truck, wheel and steering need only an upper limit.
    // The width tests are written as negations so that a NaN, for which every comparison is false,
    // is refused. in.failed() needs no test, as the size check above covers the whole header.
    if (r.level < 1 || r.level > levels::kLevelCount || r.truck >= kModelCount || r.wheel >= kModelCount ||
        r.steering > 1 || !validOutcome(outcome) || r.protection <= 0 || !(r.designWidth >= kMinDesignWidth) ||
        !(r.designWidth <= kMaxDesignWidth))
        return ReadError::BadField;
    r.outcome = static_cast<Outcome>(outcome);
    // Must come before decoding: the decoder goes on with zero bytes past the end of the stream,
    // so a short file stating a huge count would otherwise keep it busy for that many steps.
    if (steps > kMaxSteps)
        return ReadError::BadRuns;
    // The stream fills the rest; it must decode to the steps stated, and be the very bytes
    // those steps encode to, so that every replay has one encoding and the checksum covers
    // its meaning.
    const std::uint8_t* stream = data + kHeaderSize;
    // Can be 0 for a file of the minimum size; the decoder then overruns at once and the runs are
    // refused.
    const std::size_t streamSize = body - kHeaderSize;
    if (!decodeControls(stream, streamSize, steps, r.runs))
        return ReadError::BadRuns;
    // Catches spare bytes after the last step as well as a second way of coding the same step,
    // such as reaching zero by a difference where the encoder would use its drop-to-zero decision.
    const std::vector<std::uint8_t> again = encodeControls(r.runs);
    if (again.size() != streamSize || !std::equal(again.begin(), again.end(), stream))
        return ReadError::BadRuns;
    out = std::move(r);
    return ReadError::None;
}

} // namespace replay
