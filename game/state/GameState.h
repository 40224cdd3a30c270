#pragma once

#include "levels/data/LevelCount.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ProfileStore {
struct ReadResult;
}

// Everything that survives a restart, kept in one small file, "profiledata", of
// little-endian int32 words. The file has no header: its size alone tells the three
// layouts the game has written over time apart, and every save writes the newest one
// (see ProfileCodec). Whatever is read is checked and repaired before it is used; a
// damaged file is kept aside and the copy of the last good one restored in its place.
class GameState {
public:
    static constexpr int kProductCount = 128;
    // A level's score word while it is open but not yet finished; never a score.
    static constexpr std::int32_t kUnlocked = 65535;
    // A score word as a score: an open, unfinished level has scored nothing yet.
    static constexpr std::int32_t scoreOf(std::int32_t word) { return word == kUnlocked ? 0 : word; }
    static constexpr const char* kFileName = "profiledata";
    // Where the Android host keeps its private data.
    static constexpr const char* kAndroidDataDirectory = "/data/data/com.quillmere.cragtrek";

    // Created on first use from the file in dataDirectory(), which it then locks.
    static GameState* sharedGameState();
    // Creates the directory when missing. Must be set before the first use to take effect
    // for the game; a singleton that already exists starts over from the file there. An
    // empty directory means there is none: the game runs without saving, and says so.
    static void setDataDirectory(const std::string& dir);
    static const std::string& dataDirectory();
    // Whether a save of the shared state failed in this run; creates nothing.
    static bool sharedSaveFailed();

    // Start values only; nothing is read.
    explicit GameState(std::string path);
    virtual ~GameState() = default;

    void readData();
    void saveData();
    void save() { saveData(); }

    void setScore(int level, std::int32_t value);
    std::int32_t getScore(int level) const;
    std::int32_t getCoins() const { return coins; }
    std::int32_t incCoins(std::int32_t amount, bool saveNow);
    // -1, with nothing changed or written, when the balance is short.
    std::int32_t decCoins(std::int32_t amount);
    bool havingProduct(int product) const;
    void buyProduct(int product);

    const std::string& path() const { return path_; }
    void setStartValues();

    // Saving is off for the whole run once the file could not be read (it must not be
    // overwritten), while another game holds the directory, or with no directory at all.
    bool savingOff() const { return !savingOff_.empty(); }
    // A save of this run did not reach the file, and why the last one did not.
    bool saveFailed() const { return saveFailed_; }
    const std::string& lastSaveProblem() const { return lastSaveProblem_; }
    // What the player must be told about their progress, newest last; noticeCount() grows
    // with every notice posted, so a view can tell a new one from one it has shown.
    const std::vector<std::string>& notices() const { return notices_; }
    unsigned noticeCount() const { return noticeCount_; }

    // Indexed by level 1..kLevelCount and product number 1..128; slot 0 is unused.
    std::array<std::int32_t, levels::kLevelCount + 1> scores{};
    std::int32_t wheelIndex = 0;
    std::int32_t truckIndex = 0;
    std::array<std::int32_t, kProductCount + 1> products{};
    std::int32_t coins = 0;

private:
    void openDataDirectory(const std::string& dir);
    void turnSavingOff(const std::string& reason, const std::string& notice);
    void postNotice(const std::string& text);
    void takeProgressOf(const GameState& other);
    void recoverFromDamage(const ProfileStore::ReadResult& file);

    std::string path_;
    std::string savingOff_;
    bool saveFailed_ = false;
    std::string lastSaveProblem_;
    std::vector<std::string> notices_;
    unsigned noticeCount_ = 0;
};
