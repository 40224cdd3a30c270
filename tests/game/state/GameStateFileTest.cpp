#include "state/GameState.h"

#include "TempDir.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

// Word i of a patterned file holds 7000 + i, so every field shows where it was read from.
std::vector<std::uint8_t> patternedFile(std::size_t size)
{
    std::vector<std::int32_t> words(size / 4 + 1);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<std::int32_t>(7000 + i);
    auto bytes = wordsToBytes(words);
    bytes.resize(size);
    return bytes;
}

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

// The file must hold exactly the current layout of s.
void expectFileHolds(const std::string& path, const GameState& s)
{
    const auto bytes = readBytes(path);
    ASSERT_EQ(bytes.size(), 764u);
    for (int level = 1; level <= 60; ++level)
        EXPECT_EQ(wordAt(bytes, level - 1), s.scores[level]) << "level " << level;
    EXPECT_EQ(wordAt(bytes, 60), s.wheelIndex);
    EXPECT_EQ(wordAt(bytes, 61), s.truckIndex);
    for (int p = 1; p <= 128; ++p)
        EXPECT_EQ(wordAt(bytes, 61 + p), s.products[p]) << "product " << p;
    EXPECT_EQ(wordAt(bytes, 190), s.coins);
}

class GameStateFile : public ::testing::Test {
protected:
    std::string path() const { return dir.file("profiledata"); }
    GameState load()
    {
        GameState s(path());
        s.readData();
        return s;
    }
    TempDir dir;
};

TEST_F(GameStateFile, MissingFileKeepsStartValuesAndSaysSo)
{
    engine::LogCapture log;
    const GameState s = load();
    expectStartValues(s);
    EXPECT_TRUE(log.contains("can not open file " + path()));
    EXPECT_EQ(s.getScore(61), 0);
    EXPECT_EQ(s.getScore(0), 0);
    EXPECT_FALSE(s.havingProduct(0));
    EXPECT_FALSE(s.havingProduct(129));
}

TEST_F(GameStateFile, FileSizeDecidesTheLayout)
{
    struct Case {
        std::size_t size;
        const char* logLine;
        int levelsRead;       // scores taken from the file
        int indexWord;        // word holding wheelIndex, truckIndex follows; -1 when absent
        bool productsAndCoins;
    };
    const Case cases[] = {
        {0, "old_version1", 0, -1, false},
        {208, "old_version1", 50, 50, false},
        {247, "old_version1", 50, 50, false},
        {248, "old_version2", 60, 60, false},
        {763, "old_version2", 60, 60, false},
        {764, "old_version2", 60, 60, true},
        {1000, "old_version2", 60, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        writeBytes(path(), patternedFile(c.size));
        engine::LogCapture log;
        const GameState s = load();
        EXPECT_TRUE(log.contains(c.logLine));
        EXPECT_TRUE(log.contains("read data"));

        for (int level = 1; level <= 60; ++level) {
            const std::int32_t start = level == 1 ? GameState::kUnlocked : 0;
            EXPECT_EQ(s.getScore(level), level <= c.levelsRead ? 7000 + level - 1 : start) << level;
        }
        EXPECT_EQ(s.wheelIndex, c.indexWord < 0 ? 0 : 7000 + c.indexWord);
        EXPECT_EQ(s.truckIndex, c.indexWord < 0 ? 0 : 7001 + c.indexWord);
        for (int p = 1; p <= 128; ++p)
            EXPECT_EQ(s.products[p], c.productsAndCoins ? 7061 + p : (p == 1 ? 1 : 0)) << p;
        EXPECT_EQ(s.coins, c.productsAndCoins ? 7190 : 100);
    }
}

TEST_F(GameStateFile, SecondLayoutKeepsTheChosenTruckOwned)
{
    std::vector<std::int32_t> words(62, 65535);
    words[60] = 5;
    words[61] = 5;
    writeBytes(path(), wordsToBytes(words));
    const GameState s = load();
    EXPECT_TRUE(s.havingProduct(6));
    EXPECT_TRUE(s.havingProduct(1));
    EXPECT_FALSE(s.havingProduct(5));
    EXPECT_EQ(s.getCoins(), 100);
}

TEST_F(GameStateFile, SecondLayoutTruckIndexNamingNoProductMarksNothing)
{
    for (std::int32_t index : {-1, 128, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(index);
        std::vector<std::int32_t> words(62, 0);
        words[61] = index;
        writeBytes(path(), wordsToBytes(words));
        const GameState s = load();
        EXPECT_EQ(s.truckIndex, index);
        for (int p = 2; p <= 128; ++p)
            EXPECT_FALSE(s.havingProduct(p)) << p;
    }
}

TEST_F(GameStateFile, ValueHeldOnlyInPartKeepsItsStartValue)
{
    // 51 whole words and half of the truck index.
    writeBytes(path(), patternedFile(206));
    const GameState s = load();
    EXPECT_EQ(s.wheelIndex, 7050);
    EXPECT_EQ(s.truckIndex, 0);
}

TEST_F(GameStateFile, OlderFileIsConvertedByTheNextSave)
{
    writeBytes(path(), patternedFile(208));
    GameState s = load();
    s.save();
    expectFileHolds(path(), s);
    const GameState again = load();
    EXPECT_EQ(again.scores, s.scores);
    EXPECT_EQ(again.products, s.products);
    EXPECT_EQ(again.coins, 100);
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
        {"save", [](GameState& s) { s.truckIndex = s.wheelIndex = 3; s.save(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    s.coins = INT32_MAX - 5;
    EXPECT_EQ(s.incCoins(10, false), INT32_MAX);
    EXPECT_EQ(s.decCoins(-10), INT32_MAX);
}

// A write that fails half way (here: the file size limit, as a full disk would) must leave
// the previous progress in place and no temporary file behind.
TEST_F(GameStateFile, FailedSaveKeepsThePreviousFile)
{
    GameState s = load();
    s.setScore(1, 777);
    const auto before = readBytes(path());

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    tiny.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    engine::LogCapture log;
    s.setScore(2, 555);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(log.contains("can not create file " + path()));
    EXPECT_FALSE(log.contains("write data done"));
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(s.getScore(2), 555);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1);

    // The next save tries again.
    s.save();
    EXPECT_EQ(load().getScore(2), 555);
}

TEST_F(GameStateFile, UnwritableLocationIsLoggedAndPlayGoesOn)
{
    std::filesystem::create_directory(path());  // a directory where the file should be
    for (const std::string& location : {path(), dir.file("missing/profiledata")}) {
        SCOPED_TRACE(location);
        GameState s(location);
        engine::LogCapture log;
        s.setScore(3, 400);
        EXPECT_TRUE(log.contains("can not create file " + location));
        EXPECT_EQ(s.getScore(3), 400);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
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
    EXPECT_EQ(GameState::sharedGameState(), s);
    EXPECT_EQ(s->getScore(4), 0);

    GameState::setDataDirectory(nested);
    EXPECT_EQ(s->getScore(4), 321);
}

} // namespace
