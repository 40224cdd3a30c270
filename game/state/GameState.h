#pragma once

#include <array>
#include <cstdint>
#include <string>

// Everything that survives a restart, kept in one small file, "profiledata", of
// little-endian int32 words. The file has no header: its size alone tells the three
// layouts the game has written over time apart, and every save writes the newest one.
class GameState {
public:
    static constexpr int kLevelCount = 60;
    static constexpr int kProductCount = 128;
    // A level's score word while it is open but not yet finished; never a score.
    static constexpr std::int32_t kUnlocked = 65535;
    // A score word as a score: an open, unfinished level has scored nothing yet.
    static constexpr std::int32_t scoreOf(std::int32_t word) { return word == kUnlocked ? 0 : word; }
    static constexpr std::size_t kFileSize = 764;
    static constexpr const char* kFileName = "profiledata";
    // Where the Android host keeps its private data.
    static constexpr const char* kAndroidDataDirectory = "/data/data/com.quillmere.cragtrek";

    // Created on first use from the file in dataDirectory().
    static GameState* sharedGameState();
    // Creates the directory when missing. Must be set before the first use to take effect
    // for the game; a singleton that already exists starts over from the file there.
    static void setDataDirectory(const std::string& dir);
    static const std::string& dataDirectory();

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

    // Indexed by level 1..60 and product number 1..128; slot 0 is unused.
    std::array<std::int32_t, kLevelCount + 1> scores{};
    std::int32_t wheelIndex = 0;
    std::int32_t truckIndex = 0;
    std::array<std::int32_t, kProductCount + 1> products{};
    std::int32_t coins = 0;

private:
    std::string path_;
};
