/*
 * Turns the bytes of a saved profile into a GameState and back. Decoding resets the state, lets
 * the size choose a layout, copies the words that are there, judges size and trailer, and last
 * brings the values into range, so even a refused file leaves a state within the rules. Encoding
 * writes just the current layout and its trailer. Both directions use the same word positions, so
 * a change to one must be made in the other.
 */
#include "state/ProfileCodec.h"

#include "levels/data/LevelCount.h"
#include "state/GameState.h"
#include "state/ProfileRules.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kFirstLayoutLevels = 50;
// 764 / 4 gives 191 words: 60 scores, 2 indexes, 128 products and the coins.
constexpr int kWordCount = static_cast<int>(ProfileCodec::kCurrentLayoutSize / 4);
// The layouts are fixed: a score per level, the two indexes, the products, the coins. A game
// with another number of levels needs a layout of its own.
static_assert(kWordCount == levels::kLevelCount + 2 + GameState::kProductCount + 1);
static_assert(ProfileCodec::kSecondLayoutSize == (levels::kLevelCount + 2) * 4);
static_assert(ProfileCodec::kFirstLayoutSize == (kFirstLayoutLevels + 2) * 4);
// A size that fits no layout still needs one to be read in: up to 247 bytes count as the first,
// 248 to 763 as the second.
constexpr std::size_t kLastFirstLayoutSize = ProfileCodec::kSecondLayoutSize - 1;
constexpr std::array<std::uint8_t, 4> kTrailerMark{'C', 'T', 'p', '1'};

constexpr std::array<std::uint32_t, 256> crcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// The common reflected CRC-32, one table step per byte. Stored trailers depend on it: with another
// start value or polynomial, files already written would fail their check.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size)
{
    static constexpr std::array<std::uint32_t, 256> table = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t getWord(const std::uint8_t* p)
{
    // Least significant byte first, whatever the machine's own order: 00 01 00 00 is 256. Widening
    // before the shift keeps a top byte of 128 or more from overflowing an int.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void putWord(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// The words of a file. A word the file holds only in part does not exist.
class Words {
public:
    Words(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    void read(int index, std::int32_t& into) const
    {
        // Of 10 bytes, words 0 and 1 are read; word 2 would end at byte 12, so its field keeps the
        // start value.
        const std::size_t at = static_cast<std::size_t>(index) * 4;
        if (at + 4 <= size_)
            into = static_cast<std::int32_t>(getWord(bytes_ + at));
    }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
};

const char* sizeProblem(std::size_t size)
{
    switch (size) {
    case ProfileCodec::kFirstLayoutSize:
    case ProfileCodec::kSecondLayoutSize:
    case ProfileCodec::kCurrentLayoutSize:
    case ProfileCodec::kStoredSize:
        return "";
    default:
        return size == 0 ? "is empty" : "has a size no version of the game wrote";
    }
}

bool trailerMatches(const std::uint8_t* bytes)
{
    // Reads up to byte 772, so the size must be known to be the stored one before this is called.
    const std::uint8_t* trailer = bytes + ProfileCodec::kCurrentLayoutSize;
    return std::equal(kTrailerMark.begin(), kTrailerMark.end(), trailer) &&
           getWord(trailer + kTrailerMark.size()) == crc32(bytes, ProfileCodec::kCurrentLayoutSize);
}

void readFields(const Words& words, std::size_t size, GameState& s)
{
    if (size <= kLastFirstLayoutSize) {
        for (int level = 1; level <= kFirstLayoutLevels; ++level)
            words.read(level - 1, s.scores[level]);
        // Words 50 and 51 hold the indexes here but the scores of levels 51 and 52 in the later
        // layouts, so the two readings can not share this step.
        words.read(kFirstLayoutLevels, s.wheelIndex);
        words.read(kFirstLayoutLevels + 1, s.truckIndex);
        return;
    }
    for (int level = 1; level <= levels::kLevelCount; ++level)
        words.read(level - 1, s.scores[level]);
    words.read(levels::kLevelCount, s.wheelIndex);
    words.read(levels::kLevelCount + 1, s.truckIndex);
    if (size >= ProfileCodec::kCurrentLayoutSize) {
        // Products count from 1: product 1 is word 62 and product 128 is word 189, just before the
        // coins in word 190.
        for (int product = 1; product <= GameState::kProductCount; ++product)
            words.read(levels::kLevelCount + 1 + product, s.products[product]);
        words.read(kWordCount - 1, s.coins);
    } else if (s.truckIndex >= 0 && s.truckIndex < GameState::kProductCount) {
        // The second layout kept no product list: the truck chosen then stays owned.
        s.products[s.truckIndex + 1] = 1;
    }
}

} // namespace

ProfileCodec::Reading ProfileCodec::decode(const std::uint8_t* bytes, std::size_t size, GameState& into)
{
    into.setStartValues();
    Reading reading;
    reading.layoutLine = size <= kLastFirstLayoutSize ? "old_version1" : "old_version2";
    // The words end at byte 764, so the trailer is not taken for fields, while the full size still
    // chooses the layout.
    readFields(Words(bytes, std::min(size, kCurrentLayoutSize)), size, into);

    reading.problem = sizeProblem(size);
    if (!*reading.problem && size == kStoredSize && !trailerMatches(bytes))
        reading.problem = "fails its check sum";
    if (*reading.problem)
        reading.condition = Condition::Refused;

    // The repair stands first in the condition so that it runs for a refused file too, which keeps
    // its own verdict and problem.
    if (ProfileRules::repair(into) && reading.condition == Condition::Sound) {
        reading.condition = Condition::Repaired;
        reading.problem = "holds values out of range";
    }
    return reading;
}

void ProfileCodec::encode(const GameState& s, std::uint8_t (&out)[kStoredSize])
{
    auto put = [&out](int index, std::int32_t value) {
        putWord(out + static_cast<std::size_t>(index) * 4, static_cast<std::uint32_t>(value));
    };
    for (int level = 1; level <= levels::kLevelCount; ++level)
        put(level - 1, s.scores[level]);
    put(levels::kLevelCount, s.wheelIndex);
    put(levels::kLevelCount + 1, s.truckIndex);
    for (int product = 1; product <= GameState::kProductCount; ++product)
        put(levels::kLevelCount + 1 + product, s.products[product]);
    put(kWordCount - 1, s.coins);

    // The check sum covers all 764 bytes before it, so it is taken only after the last word is
    // put.
    std::uint8_t* trailer = out + kCurrentLayoutSize;
    std::copy(kTrailerMark.begin(), kTrailerMark.end(), trailer);
    putWord(trailer + kTrailerMark.size(), crc32(out, kCurrentLayoutSize));
}
