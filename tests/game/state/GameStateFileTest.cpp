/*
 * Checks how a player's progress gets to and from its file. Most tests follow one path: load()
 * builds a state from whatever lies in the test's own directory, the state's methods change it,
 * and then the raw bytes or a second load() show what reached the disk. Log lines and notices tell
 * an ordinary new start from a failed save. The two singleton tests use the process-wide state and
 * set its directory themselves.
 */
#include "state/GameState.h"

#include "ProfileFixture.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "state/ProfileRules.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

void expectStartValues(const GameState& s)
{
    EXPECT_EQ(s.getScore(1), GameState::kUnlocked);
    for (int level = 2; level <= 60; ++level)
        EXPECT_EQ(s.getScore(level), 0) << level;
    EXPECT_EQ(s.wheelIndex, 0);
    EXPECT_EQ(s.truckIndex, 0);
    EXPECT_TRUE(s.havingProduct(1));
    for (int p = 2; p <= 128; ++p)
        EXPECT_FALSE(s.havingProduct(p)) << p;
    EXPECT_EQ(s.getCoins(), 100);
}

// The file must hold the current layout of s, followed by its check.
void expectFileHolds(const std::string& path, const GameState& s)
{
    const auto bytes = readBytes(path);
    // ASSERT ends only this helper, but that is enough to keep wordAt from reading past a short
    // file. The size is 191 words of 4 bytes, 764, plus 8 bytes of check.
    ASSERT_EQ(bytes.size(), 772u);
    for (int level = 1; level <= 60; ++level)
        EXPECT_EQ(wordAt(bytes, level - 1), s.scores[level]) << "level " << level;
    EXPECT_EQ(wordAt(bytes, 60), s.wheelIndex);
    EXPECT_EQ(wordAt(bytes, 61), s.truckIndex);
    for (int p = 1; p <= 128; ++p)
        EXPECT_EQ(wordAt(bytes, 61 + p), s.products[p]) << "product " << p;
    EXPECT_EQ(wordAt(bytes, 190), s.coins);
    // Covers the eight check bytes as well, which no word comparison above touches.
    EXPECT_EQ(bytes, storedBytes(s));
}

class GameStateFile : public ::testing::Test {
protected:
    std::string path() const { return dir.file("profiledata"); }
    // Each call reads the file afresh into a new object, so it plays the part of a restart: only
    // what was saved comes back.
    GameState load()
    {
        GameState s(path());
        s.readData();
        return s;
    }
    TempDir dir;
};

TEST_F(GameStateFile, MissingFileIsANewPlayer)
{
    engine::LogCapture log;
    const GameState s = load();
    expectStartValues(s);
    EXPECT_TRUE(log.contains("can not open file " + path()));
    EXPECT_FALSE(s.savingOff());
    EXPECT_TRUE(s.notices().empty());
    EXPECT_EQ(s.getScore(61), 0);
    EXPECT_EQ(s.getScore(0), 0);
    EXPECT_FALSE(s.havingProduct(0));
    EXPECT_FALSE(s.havingProduct(129));
}

// Each layout the game ever wrote, as a player of that version would have it.
TEST_F(GameStateFile, EveryLayoutEverWrittenIsReadAsItWas)
{
    const GameState played = playedProfile();
    const auto stored = storedBytes(played);
    struct Case {
        std::size_t size;
        const char* logLine;
        bool productsAndCoins;
    };
    // In words of 4 bytes: 52 are 50 scores and two indexes, 62 are 60 scores and two indexes, 191
    // add 128 products and the coins, and the last size adds the 8-byte check.
    const Case cases[] = {
        {208, "old_version1", false},
        {248, "old_version2", false},
        {764, "old_version2", true},
        {772, "old_version2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<std::uint8_t> bytes(stored.begin(), stored.begin() + 764);
        // Bytes 200 to 239 are words 50 to 59, the scores of levels 51 to 60. Without them the two
        // indexes move down to bytes 200 and 204, and the resize below cuts off the rest.
        if (c.size == 208) // 50 scores, then the two indexes
            bytes.erase(bytes.begin() + 200, bytes.begin() + 240);
        bytes.resize(c.size == 772 ? 764 : c.size);
        if (c.size == 772)
            bytes = stored;
        writeBytes(path(), bytes);

        engine::LogCapture log;
        const GameState s = load();
        EXPECT_TRUE(log.contains(c.logLine));
        EXPECT_TRUE(log.contains("read data"));
        EXPECT_TRUE(s.notices().empty());
        EXPECT_EQ(readBytes(path()), bytes) << "a sound file is left as it is";
        EXPECT_EQ(s.truckIndex, 3);
        EXPECT_EQ(s.wheelIndex, 3);
        for (int level = 1; level <= 13; ++level)
            EXPECT_EQ(s.getScore(level), played.scores[level]) << level;
        // The first layout kept no products; the second marks the truck driven as owned.
        EXPECT_EQ(s.havingProduct(4), c.size >= 248);
        // Product 4 can be derived from truck index 3, but product 17 is known only from the
        // product words, so it is missing from both short layouts.
        EXPECT_EQ(s.havingProduct(17), c.productsAndCoins);
        EXPECT_EQ(s.getCoins(), c.productsAndCoins ? 4321 : 100);
    }
}

TEST_F(GameStateFile, SavesTheCurrentLayoutThatOlderGamesStillRead)
{
    GameState s = load();
    s.setScore(1, 420);
    s.buyProduct(5);
    expectFileHolds(path(), s);
    EXPECT_EQ(readBytes(path() + ".bak"), readBytes(path()));
    // What an older reader takes from the file: the first 764 bytes, the rest ignored.
    auto bytes = readBytes(path());
    bytes.resize(764);
    writeBytes(path(), bytes);
    EXPECT_TRUE(sameProgress(load(), s));
}

TEST_F(GameStateFile, OlderFileIsConvertedByTheNextSave)
{
    auto bytes = storedBytes(playedProfile());
    bytes.resize(248);
    writeBytes(path(), bytes);
    GameState s = load();
    s.save();
    expectFileHolds(path(), s);
    EXPECT_TRUE(sameProgress(load(), s));
}

TEST_F(GameStateFile, EveryChangeThatMattersRewritesTheFile)
{
    struct Case {
        const char* name;
        void (*change)(GameState&);
    };
    const Case cases[] = {
        {"setScore", [](GameState& s) { s.setScore(7, 420); }},
        {"buyProduct", [](GameState& s) { s.buyProduct(17); }},
        {"decCoins", [](GameState& s) { EXPECT_EQ(s.decCoins(30), 70); }},
        {"incCoins saved", [](GameState& s) { EXPECT_EQ(s.incCoins(25, true), 125); }},
        {"save",
         [](GameState& s) {
             s.truckIndex = s.wheelIndex = 3;
             s.save();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the main file goes; a .bak from the case before can remain. The coin cases need its
        // contents ignored: after one ends at 70, the next expects 100 + 25 = 125.
        std::filesystem::remove(path());
        GameState s = load();
        engine::LogCapture log;
        c.change(s);
        EXPECT_TRUE(log.contains("write data done"));
        expectFileHolds(path(), s);
    }
}

TEST_F(GameStateFile, ChangesThatDoNotMatterLeaveTheFileAlone)
{
    GameState s = load();
    s.setScore(1, 300);
    const auto before = readBytes(path());

    EXPECT_EQ(s.incCoins(10, false), 110);
    // A price above the balance of 110 is refused as a whole: -1 comes back and no coin is taken.
    EXPECT_EQ(s.decCoins(111), -1);
    EXPECT_EQ(s.getCoins(), 110);
    s.setScore(0, 5);
    s.setScore(61, 5);
    s.buyProduct(0);
    s.buyProduct(129);

    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(load().getCoins(), 100);
}

TEST_F(GameStateFile, DecCoinsOfTheWholeBalanceLeavesZero)
{
    GameState s = load();
    EXPECT_EQ(s.decCoins(100), 0);
    EXPECT_EQ(load().getCoins(), 0);
    EXPECT_EQ(s.decCoins(1), -1);
}

TEST_F(GameStateFile, CoinBalanceSaturatesInsteadOfWrapping)
{
    GameState s = load();
    // Five below the maximum, so adding 10 would pass it by 5. Taking away -10 is also an addition
    // and has to stop at the same limit.
    s.coins = INT32_MAX - 5;
    EXPECT_EQ(s.incCoins(10, false), INT32_MAX);
    EXPECT_EQ(s.decCoins(-10), INT32_MAX);
}

// `ulimit -f`: the write fails half way, as on a full disk. The previous progress stays,
// no temporary is left, the player is told, and the next save tries again.
TEST_F(GameStateFile, FileSizeLimitIsAnOrdinaryFailedSave)
{
    GameState s = load();
    s.setScore(1, 777);
    const auto before = readBytes(path());

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write returns
    // an error instead, and the save can handle it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to zero. The hard limit stays, since an ordinary process could not
    // raise the soft one back above it.
    rlimit none = old;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    engine::LogCapture log;
    s.setScore(2, 555);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(log.contains("can not create file " + path() + ": can not write " + path() + ": File too large"));
    EXPECT_FALSE(log.contains("write data done"));
    EXPECT_TRUE(s.saveFailed());
    ASSERT_EQ(s.notices().size(), 1u);
    EXPECT_NE(s.notices().back().find("could not be saved"), std::string::npos);
    EXPECT_NE(s.notices().back().find("File too large"), std::string::npos);
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ((std::vector<std::string>{"profiledata", "profiledata.bak"}), filesIn(dir.path()));

    s.save();
    EXPECT_EQ(load().getScore(2), 555);
}

TEST(GameStateSingleton, DataDirectoryIsCreatedAndANewOneStartsOver)
{
    TempDir dir;
    const std::string nested = dir.path() + "/a/b";
    GameState::setDataDirectory(nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    GameState* s = GameState::sharedGameState();
    EXPECT_EQ(s->path(), nested + "/profiledata");
    s->setScore(4, 321);

    GameState::setDataDirectory(dir.path());
    // The object stays the same when the directory changes and only its contents are replaced, so
    // a pointer taken earlier can still be used.
    EXPECT_EQ(GameState::sharedGameState(), s);
    EXPECT_EQ(s->getScore(4), 0);

    GameState::setDataDirectory(nested);
    EXPECT_EQ(s->getScore(4), 321);
    EXPECT_FALSE(s->savingOff());
}

TEST(GameStateSingleton, NoDataDirectoryRunsWithoutSavingAndSaysSo)
{
    GameState::setDataDirectory("");
    GameState* s = GameState::sharedGameState();
    EXPECT_EQ(s->path(), "");
    EXPECT_TRUE(s->savingOff());
    ASSERT_FALSE(s->notices().empty());
    EXPECT_NE(s->notices().back().find("nothing will be saved"), std::string::npos);
    // Saving being off is not yet a failure; the flag rises with the first change that would have
    // been saved.
    EXPECT_FALSE(GameState::sharedSaveFailed());
    s->setScore(2, 300);
    EXPECT_TRUE(GameState::sharedSaveFailed());
    // Joining the file name to no directory would point at the root, and the Android directory
    // must not serve as a fallback here.
    EXPECT_FALSE(std::filesystem::exists("/profiledata"));
    EXPECT_FALSE(std::filesystem::exists(std::string(GameState::kAndroidDataDirectory) + "/profiledata"));
}

} // namespace
