/*
 * Encodes runs to bytes and decodes them again, checking that a good replay comes back whole and
 * small and that a bad one is refused with the right error. sampleRun() is the common starting
 * point. The refusal tests cut, flip or overwrite its encoded bytes, using the header offsets
 * below; setSize() and resign() repair the length and checksum where a change has to get as far as
 * the checks on single fields.
 */
#include "replay/ReplayCodec.h"
#include "replay/Checksum.h"
#include "replay/ControlsWord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace replay;

namespace {

Replay sampleRun()
{
    Replay r;
    r.level = 53;
    r.contentHash = 0x0123456789ABCDEFull;
    r.truck = 15;
    r.wheel = 3;
    r.steering = 1;
    r.protection = 200;
    r.designWidth = 568.0f;
    r.randomState = 0xFEDCBA9876543210ull;
    // 1 + 300 + 2 + 127 + 128 steps make the 558 checked below. Neighbours have different
    // controls; if two were alike, the encoder would join them and the decoded run would not equal
    // this one.
    r.runs = {{1, 0}, {300, 5}, {2, 0xFFFFFFFFu}, {127, 128}, {128, 0}};
    r.outcome = Outcome::Pass;
    r.timeLeft = 61;
    r.score = 712;
    r.coins = -40;
    return r;
}

ReadError decode(const std::vector<std::uint8_t>& bytes, Replay& out)
{
    return decodeReplay(bytes.data(), bytes.size(), out);
}

// A file altered on purpose, with a checksum that matches again, so that the checks
// behind the checksum are what refuses it.
void resign(std::vector<std::uint8_t>& bytes)
{
    // The checksum is the last four bytes, covers everything before them and is stored lowest byte
    // first: 0x11223344 becomes 44 33 22 11.
    const std::size_t body = bytes.size() - 4;
    const std::uint32_t crc = crc32(bytes.data(), body);
    for (int i = 0; i < 4; ++i)
        bytes[body + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// The length field takes bytes 6 to 9 and counts the whole file, its checksum included.
void setSize(std::vector<std::uint8_t>& bytes)
{
    const auto size = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes[6 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
}

void putU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Header offsets.
constexpr std::size_t kVersionAt = 4;
constexpr std::size_t kLevelAt = 10;
constexpr std::size_t kTruckAt = 11;
constexpr std::size_t kSteeringAt = 13;
constexpr std::size_t kProtectionAt = 14;
constexpr std::size_t kWidthAt = 18;
constexpr std::size_t kOutcomeAt = 38;
constexpr std::size_t kStepsAt = 51;
// The control stream follows the four-byte step count and runs up to the checksum, so its length
// is the file's less 55 and 4.
constexpr std::size_t kStreamAt = 55;

} // namespace

TEST(ReplayCodec, KeepsEveryFieldThroughAFile)
{
    const Replay run = sampleRun();
    Replay back;
    ASSERT_EQ(decode(encodeReplay(run), back), ReadError::None);
    EXPECT_EQ(back, run);
    EXPECT_EQ(back.steps(), 558u);
}

TEST(ReplayCodec, JoinsNeighbouringRunsAndDropsEmptyOnes)
{
    Replay run = sampleRun();
    // The empty run is dropped first, which makes 10 and 5 neighbours with the same controls: they
    // become 15, and 3 and 4 become 7.
    run.runs = {{10, 1}, {0, 7}, {5, 1}, {3, 2}, {4, 2}};
    Replay back;
    ASSERT_EQ(decode(encodeReplay(run), back), ReadError::None);
    EXPECT_EQ(back.runs, (std::vector<ControlRun>{{15, 1}, {7, 2}}));
}

TEST(ReplayCodec, APlayersMinuteFitsInAKilobyte)
{
    // Pedal and steering changed twice a second for 60 s: far busier than a real player.
    Replay run = sampleRun();
    run.runs.clear();
    // 120 runs of 30 steps are 3600, or 60 s at 60 steps a second. The control word moves by 37
    // each time, modulo 200, so no two neighbours are alike and none of the runs can be joined.
    for (int i = 0; i < 120; ++i)
        run.runs.push_back({30, static_cast<std::uint32_t>((i * 37) % 200 + 1)});
    EXPECT_EQ(run.steps(), 3600u);
    EXPECT_LT(encodeReplay(run).size(), 1024u);
}

TEST(ReplayCodec, ATiltingPlayersMinuteFitsInAKilobyte)
{
    // Throttle held with a lift every two seconds, and a phone never quite still: one step in
    // four its pitch wanders a unit up or down, and every three seconds it is tipped hard.
    Replay run = sampleRun();
    run.runs.clear();
    std::uint32_t noise = 12345;
    std::int16_t pitch = 0;
    for (int step = 0; step < 3600; ++step) {
        // A fixed generator instead of a random one, so each test run encodes the same minute.
        // Unsigned overflow wraps by definition, and the upper half is used because the low bits
        // of such a generator repeat quickly.
        noise = noise * 1103515245u + 12345u;
        const std::uint32_t draw = noise >> 16;
        // A hard tip lands between -64 and 64. For the small wander, draw % 4 == 0 uses up the two
        // lowest bits, so the direction is taken from the next one.
        if (step % 180 == 0)
            pitch = static_cast<std::int16_t>(static_cast<int>(draw % 129) - 64);
        else if (draw % 4 == 0)
            pitch = static_cast<std::int16_t>(pitch + ((draw & 4u) ? 1 : -1));
        // The throttle is up for the first 6 steps of every 120, and pressed is set only on step
        // 6, the first with the throttle down again.
        const bool lifted = step % 120 < 6;
        const std::uint32_t word = packControls({.accel = !lifted, .pressed = step % 120 == 6, .pitch = pitch});
        // Equal neighbours are joined here just as the encoder joins them; otherwise the
        // comparison of the runs at the end would fail.
        if (!run.runs.empty() && run.runs.back().controls == word)
            ++run.runs.back().steps;
        else
            run.runs.push_back({1, word});
    }
    const std::vector<std::uint8_t> bytes = encodeReplay(run);
    EXPECT_LT(bytes.size(), 1024u);
    Replay back;
    ASSERT_EQ(decode(bytes, back), ReadError::None);
    EXPECT_EQ(back.runs, run.runs);
}

TEST(ReplayCodec, EveryCutIsRefused)
{
    const std::vector<std::uint8_t> good = encodeReplay(sampleRun());
    for (std::size_t size = 0; size < good.size(); ++size) {
        Replay out = sampleRun();
        // Differs from the 53 in the file, so a decoder that filled the result before finding the
        // error would be noticed.
        out.level = 7;
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        const ReadError error = decode(cut, out);
        EXPECT_NE(error, ReadError::None) << size;
        // With fewer than four bytes not even the magic is complete, so there any error will do;
        // from four on it has to be Truncated.
        if (size >= 4) {
            EXPECT_EQ(error, ReadError::Truncated) << size;
        }
        EXPECT_EQ(out.level, 7) << "written on failure at size " << size;
    }
}

TEST(ReplayCodec, EveryFlippedBitIsRefused)
{
    const std::vector<std::uint8_t> good = encodeReplay(sampleRun());
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<std::uint8_t> bad = good;
            // A CRC catches any single flipped bit. Flips in the header may be refused earlier for
            // another reason, so the test asks only for some error.
            bad[at] ^= static_cast<std::uint8_t>(1u << bit);
            Replay out;
            EXPECT_NE(decode(bad, out), ReadError::None) << at << ":" << bit;
        }
    }
}

TEST(ReplayCodec, RefusesWhatTheChecksumCannotCatch)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; one
        // with a capture would not convert.
        void (*alter)(std::vector<std::uint8_t>&);
        ReadError expected;
    };
    // Most values lie just past a limit, such as level 61 or truck 16. In the stream cases end() -
    // 4 is where the checksum begins, so erasing end() - 5 removes the last stream byte and
    // inserting at end() - 4 adds one after it.
    const Case cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }, ReadError::NotAReplay},
        {"newer format", [](auto& b) { b[kVersionAt] = 3; }, ReadError::Version},
        {"the first format", [](auto& b) { b[kVersionAt] = 1; }, ReadError::Version},
        {"level 0", [](auto& b) { b[kLevelAt] = 0; }, ReadError::BadField},
        {"level 61", [](auto& b) { b[kLevelAt] = 61; }, ReadError::BadField},
        {"truck 16", [](auto& b) { b[kTruckAt] = 16; }, ReadError::BadField},
        {"steering 2", [](auto& b) { b[kSteeringAt] = 2; }, ReadError::BadField},
        {"no protection", [](auto& b) { putU32(b, kProtectionAt, 0); }, ReadError::BadField},
        {"a screen 100 wide", [](auto& b) { putU32(b, kWidthAt, std::bit_cast<std::uint32_t>(100.0f)); },
         ReadError::BadField},
        {"a screen NaN wide", [](auto& b) { putU32(b, kWidthAt, 0x7FC00000u); }, ReadError::BadField},
        {"outcome 4", [](auto& b) { b[kOutcomeAt] = 4; }, ReadError::BadField},
        {"steps past any run", [](auto& b) { putU32(b, kStepsAt, kMaxSteps + 1); }, ReadError::BadRuns},
        {"the most steps, from a short stream", [](auto& b) { putU32(b, kStepsAt, kMaxSteps); }, ReadError::BadRuns},
        {"no stream at all", [](auto& b) { b.erase(b.begin() + kStreamAt, b.end() - 4); }, ReadError::BadRuns},
        {"a stream byte short", [](auto& b) { b.erase(b.end() - 5); }, ReadError::BadRuns},
        {"a zero byte after the stream", [](auto& b) { b.insert(b.end() - 4, 0x00); }, ReadError::BadRuns},
        {"a stream of ones", [](auto& b) { std::fill(b.begin() + kStreamAt, b.end() - 4, 0xFF); }, ReadError::BadRuns},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = encodeReplay(sampleRun());
        c.alter(bytes);
        // Length first, then checksum, because the checksum covers the length. Without both, the
        // bytes would be refused as cut or damaged before the check under test is reached.
        setSize(bytes);
        resign(bytes);
        Replay out;
        EXPECT_EQ(decode(bytes, out), c.expected) << c.name;
    }
}

TEST(ReplayCodec, TellsACutFromDamageAndExtraBytes)
{
    const std::vector<std::uint8_t> good = encodeReplay(sampleRun());
    Replay out;
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    // The added byte also upsets the checksum, but the length is compared first, so the error
    // names the real cause.
    EXPECT_EQ(decode(longer, out), ReadError::TrailingBytes);
    std::vector<std::uint8_t> damaged = good;
    damaged[kStreamAt + 2] ^= 0x40;
    EXPECT_EQ(decode(damaged, out), ReadError::Checksum);
    // Each description has to fit on a single log line, so none may hold a line break.
    for (ReadError e : {ReadError::Empty, ReadError::NotAReplay, ReadError::Version, ReadError::Truncated,
                        ReadError::Checksum, ReadError::BadField, ReadError::BadRuns, ReadError::TrailingBytes})
        EXPECT_EQ(std::strchr(describe(e), '\n'), nullptr);
}

TEST(ReplayCodec, TheFuzzSeedsAreGoodReplays)
{
    // The seeds have to decode without error, so after a change of format they must be written
    // again.
    for (const auto& entry : std::filesystem::directory_iterator(CRAGTREK_SOURCE_DIR "/fuzz/replay-corpus")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Replay out;
        EXPECT_EQ(decode(bytes, out), ReadError::None) << entry.path();
    }
}
