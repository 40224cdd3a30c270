// Damaged profiles, with and without the copy of the last good one beside them: what is
// repaired, what is refused and kept aside, and that a good copy always wins.
#include "state/GameState.h"

#include "ProfileFixture.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "state/ProfileCodec.h"
#include "state/ProfileRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Condition = ProfileCodec::Condition;
using Bytes = std::vector<std::uint8_t>;

// Writes one 32-bit word, lowest byte first: -420 becomes 5C FE FF FF. The index counts words, not
// bytes, and isn't checked, so the buffer must already reach past index * 4 + 3.
void setWord(Bytes& bytes, std::size_t index, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[index * 4 + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Takes its bytes by value, so the caller's stay as they were. Growing fills with zeros.
Bytes resized(Bytes bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Cuts the profile to size before writing the word. At 764 bytes the last two words of the
// 772-byte form are gone, and with them the check, so a bad value is judged by itself and repaired
// instead of the whole file being refused.
Bytes withWord(std::size_t size, std::size_t index, std::int32_t value)
{
    Bytes bytes = resized(storedBytes(playedProfile()), size);
    setWord(bytes, index, value);
    return bytes;
}

// One damaged file with the verdict expected from decoding. The tests call repaired without
// looking, so it must always hold a function, if only one that does nothing.
struct Damage {
    const char* name;
    Bytes bytes;
    Condition condition;
    // What the repair alone makes of it, checked when no good copy exists.
    std::function<void(const GameState&)> repaired;
};

std::vector<Damage> damages()
{
    const GameState played = playedProfile();
    const Bytes stored = storedBytes(played);
    auto none = [](const GameState&) {};
    // Word positions used below: the score of level n is word n - 1, the wheel is word 60, the
    // truck 61, product n is word 61 + n and the coins are word 190, the last of 764 bytes. So
    // word 4 is level 5, and 61 + 9 is product 9. The coins value -2147475658 is 7990 with the
    // sign bit set.
    std::vector<Damage> list = {
        {"764 zero bytes", Bytes(764, 0), Condition::Repaired,
         [](const GameState& s) {
             EXPECT_EQ(s.getScore(1), GameState::kUnlocked);
             EXPECT_TRUE(s.havingProduct(1));
             EXPECT_EQ(s.getCoins(), 0);
         }},
        {"772 zero bytes", Bytes(772, 0), Condition::Refused,
         [](const GameState& s) { EXPECT_EQ(s.getScore(1), GameState::kUnlocked); }},
        {"empty", {}, Condition::Refused, none},
        {"score below zero", withWord(764, 4, -420), Condition::Repaired,
         [](const GameState& s) { EXPECT_EQ(s.getScore(5), GameState::kUnlocked); }},
        {"score past the top", withWord(764, 4, 70000), Condition::Repaired,
         [](const GameState& s) { EXPECT_EQ(s.getScore(5), GameState::kUnlocked); }},
        {"level 1 locked", withWord(764, 0, 0), Condition::Repaired,
         [](const GameState& s) { EXPECT_EQ(s.getScore(1), GameState::kUnlocked); }},
        {"wheel index outside the catalogue", withWord(764, 60, -1), Condition::Repaired,
         [](const GameState& s) {
             EXPECT_EQ(s.wheelIndex, 0);
             // A bad wheel index resets the wheel alone; the truck index in the next word keeps
             // its value.
             EXPECT_EQ(s.truckIndex, 3);
         }},
        {"truck index outside the catalogue", withWord(764, 61, 16), Condition::Repaired,
         [](const GameState& s) { EXPECT_EQ(s.truckIndex, 0); }},
        {"product neither 0 nor 1", withWord(764, 61 + 9, 7), Condition::Repaired,
         [](const GameState& s) { EXPECT_FALSE(s.havingProduct(9)); }},
        {"first truck not owned", withWord(764, 62, 0), Condition::Repaired,
         [](const GameState& s) { EXPECT_TRUE(s.havingProduct(1)); }},
        {"coins with the sign bit flipped", withWord(764, 190, -2147475658), Condition::Repaired,
         [](const GameState& s) { EXPECT_EQ(s.getCoins(), 0); }},
        {"second layout truck outside the catalogue", withWord(248, 61, 200), Condition::Repaired,
         [](const GameState& s) {
             EXPECT_EQ(s.truckIndex, 0);
             EXPECT_FALSE(s.havingProduct(128));
         }},
    };
    // Truncations and growths at and around every layout boundary: no version wrote these.
    for (std::size_t size : {1u, 4u, 207u, 209u, 240u, 247u, 249u, 500u, 760u, 763u, 765u, 771u, 773u, 4096u}) {
        Bytes bytes = stored;
        // Growth is filled with a byte other than zero, so the extra bytes can't pass for empty
        // fields.
        bytes.resize(size, 0x5A);
        // 248 bytes are 62 words, the size of the second layout, whose scores are all inside.
        // Shorter files are still expected to be refused, but their scores aren't compared.
        const bool scoresWhole = size >= 248;
        // Everything is captured by value, because the function is called after this loop and the
        // local profile are gone.
        list.push_back({"size", bytes, Condition::Refused, [size, scoresWhole, played](const GameState& s) {
                            SCOPED_TRACE(size);
                            // Whatever whole words are there still count.
                            if (!scoresWhole)
                                return;
                            // The scores in memory are indexed by level number itself, unlike the
                            // words of the file, which start at level 1.
                            for (int level = 1; level <= 13; ++level)
                                EXPECT_EQ(s.getScore(level), played.scores[level]) << level;
                        }});
    }
    // One flipped bit in every word of a file with its check: the low bit and the sign bit.
    for (std::size_t word = 0; word < 193; ++word)
        for (int bit : {0, 31}) {
            // 193 words are the full 772 bytes, so the check's own words are flipped too. Bit 31
            // lands in byte 31 / 8 = 3 of the word, at bit 31 % 8 = 7, the sign bit as the bytes
            // are stored.
            Bytes bytes = stored;
            bytes[word * 4 + bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            list.push_back({"flipped bit", bytes, Condition::Refused, none});
        }
    return list;
}

class DamagedProfile : public ::testing::Test {
protected:
    std::string path() const { return dir.file("profiledata"); }
    TempDir dir;
};

TEST_F(DamagedProfile, DecodingJudgesEveryDamage)
{
    for (const Damage& d : damages()) {
        SCOPED_TRACE(std::string(d.name) + ", " + std::to_string(d.bytes.size()) + " bytes");
        GameState s("");
        const ProfileCodec::Reading reading = ProfileCodec::decode(d.bytes.data(), d.bytes.size(), s);
        EXPECT_EQ(reading.condition, d.condition);
        EXPECT_NE(std::string(reading.problem), "");
        // The rules must hold after a refusal as well: whatever decode leaves in the state has to
        // be playable.
        EXPECT_TRUE(ProfileRules::holds(s));
        d.repaired(s);
    }
}

TEST_F(DamagedProfile, WithoutAGoodCopyTheRepairIsSavedAndTheOriginalKept)
{
    for (const Damage& d : damages()) {
        SCOPED_TRACE(std::string(d.name) + ", " + std::to_string(d.bytes.size()) + " bytes");
        // A directory for each damage, so that the file kept aside by one case can't be found in
        // the next.
        TempDir here;
        const std::string profile = here.file("profiledata");
        writeBytes(profile, d.bytes);
        engine::LogCapture log;
        GameState s(profile);
        s.readData();
        EXPECT_TRUE(ProfileRules::holds(s));
        d.repaired(s);

        const std::string aside = keptAside(here.path());
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readBytes(here.file(aside)), d.bytes) << "kept as it was";
        // One notice for each load, and it must name the file kept aside, so that the player's
        // original can be found again.
        ASSERT_EQ(s.notices().size(), 1u);
        EXPECT_NE(s.notices().back().find("repaired"), std::string::npos);
        EXPECT_NE(s.notices().back().find(aside), std::string::npos);
        EXPECT_FALSE(s.savingOff());

        // The repair is what the game now holds, and reads back as sound.
        EXPECT_EQ(readBytes(profile), storedBytes(s));
        GameState again(profile);
        engine::LogCapture quiet;
        again.readData();
        EXPECT_TRUE(sameProgress(again, s));
        // The second load finds a sound file, so it must neither repair nor report again.
        EXPECT_TRUE(again.notices().empty());
    }
}

TEST_F(DamagedProfile, AGoodCopyIsRestoredAndNothingItHoldsIsLost)
{
    const GameState played = playedProfile();
    for (const Damage& d : damages()) {
        SCOPED_TRACE(std::string(d.name) + ", " + std::to_string(d.bytes.size()) + " bytes");
        TempDir here;
        const std::string profile = here.file("profiledata");
        {
            // The game saved this progress, then the file was damaged.
            GameState saver(profile);
            // Progress is set field by field on a state that has the real path, and save() then
            // leaves both the profile and its copy on disk.
            saver.scores = played.scores;
            saver.products = played.products;
            saver.truckIndex = saver.wheelIndex = played.truckIndex;
            saver.coins = played.coins;
            saver.save();
        }
        // Overwrites the profile alone. The copy beside it is now the one place that still holds
        // the progress.
        writeBytes(profile, d.bytes);
        engine::LogCapture log;
        GameState s(profile);
        s.readData();
        // Even a damage that could be repaired has to give way to the copy, since a repair may
        // lose coins or scores.
        EXPECT_TRUE(sameProgress(s, played));
        const std::string aside = keptAside(here.path());
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readBytes(here.file(aside)), d.bytes);
        ASSERT_EQ(s.notices().size(), 1u);
        EXPECT_NE(s.notices().back().find("last good copy"), std::string::npos);
        // The profile is written again in full, also where the damaged file was short or empty.
        EXPECT_EQ(readBytes(profile), storedBytes(played));
    }
}

// A copy that is itself damaged is never preferred to what the profile holds.
TEST_F(DamagedProfile, ADamagedCopyIsNotRestored)
{
    // One flipped bit, in byte 100, which is word 25, is enough to make the check refuse the copy.
    Bytes copy = storedBytes(playedProfile());
    copy[100] ^= 1;
    writeBytes(path() + ".bak", copy);
    writeBytes(path(), withWord(764, 190, -5));
    GameState s(path());
    s.readData();
    // The 0 comes from repairing the profile's -5. Restoring the copy would have brought back its
    // coins instead.
    EXPECT_EQ(s.getCoins(), 0);
    EXPECT_EQ(s.getScore(12), playedProfile().scores[12]);
}

} // namespace
