#include "state/GameState.h"

#include "engine/base/Log.h"
#include "state/AtomicFile.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

// Sizes that tell the layouts apart: the first held 50 scores and the two truck indexes
// (208 bytes), the second 60 scores and the indexes (248), the current adds the products
// and the coins.
constexpr std::size_t kLastFirstLayoutSize = 247;
constexpr int kFirstLayoutLevels = 50;
constexpr int kWordCount = static_cast<int>(GameState::kFileSize / 4);

std::string& dataDirectorySetting()
{
    static std::string dir = GameState::kAndroidDataDirectory;
    return dir;
}

std::string profilePath(const std::string& dir) { return dir + "/" + GameState::kFileName; }

GameState*& singleton()
{
    static GameState* state = nullptr;
    return state;
}

// The words of a file read so far. A word the file holds only in part does not exist.
class Words {
public:
    Words(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    void read(int index, std::int32_t& into) const
    {
        const std::size_t at = static_cast<std::size_t>(index) * 4;
        if (at + 4 > size_)
            return;
        const std::uint32_t v = std::uint32_t(bytes_[at]) | std::uint32_t(bytes_[at + 1]) << 8 |
                                std::uint32_t(bytes_[at + 2]) << 16 | std::uint32_t(bytes_[at + 3]) << 24;
        into = static_cast<std::int32_t>(v);
    }

private:
    const unsigned char* bytes_;
    std::size_t size_;
};

void put(unsigned char* out, int index, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    unsigned char* p = out + static_cast<std::size_t>(index) * 4;
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// A balance read from a damaged file may sit at the edge of the range: it saturates
// rather than wraps.
std::int32_t clampedSum(std::int32_t a, std::int64_t b)
{
    const std::int64_t sum = a + b;
    if (sum > INT32_MAX)
        return INT32_MAX;
    if (sum < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

bool isLevel(int level) { return level >= 1 && level <= GameState::kLevelCount; }
bool isProduct(int product) { return product >= 1 && product <= GameState::kProductCount; }

} // namespace

GameState* GameState::sharedGameState()
{
    GameState*& state = singleton();
    if (!state) {
        state = new GameState(profilePath(dataDirectorySetting()));
        state->readData();
    }
    return state;
}

void GameState::setDataDirectory(const std::string& dir)
{
    dataDirectorySetting() = dir;
    AtomicFile::makeDirectories(dir);
    if (GameState* state = singleton()) {
        state->path_ = profilePath(dir);
        state->setStartValues();
        state->readData();
    }
}

const std::string& GameState::dataDirectory() { return dataDirectorySetting(); }

GameState::GameState(std::string path) : path_(std::move(path)) { setStartValues(); }

void GameState::setStartValues()
{
    scores.fill(0);
    scores[1] = kUnlocked;
    wheelIndex = 0;
    truckIndex = 0;
    products.fill(0);
    products[1] = 1;
    coins = 100;
}

void GameState::readData()
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path_.c_str(), "rb"), std::fclose);
    if (!file) {
        engine::logLine("can not open file %s", path_.c_str());
        return;
    }
    // Nothing past the current layout matters, so that much tells every layout apart.
    unsigned char bytes[kFileSize];
    std::size_t size = 0;
    while (size < kFileSize) {
        const std::size_t n = std::fread(bytes + size, 1, kFileSize - size, file.get());
        if (n == 0)
            break;
        size += n;
    }
    const Words words(bytes, size);

    if (size <= kLastFirstLayoutSize) {
        engine::logLine("old_version1");
        for (int level = 1; level <= kFirstLayoutLevels; ++level)
            words.read(level - 1, scores[level]);
        words.read(kFirstLayoutLevels, wheelIndex);
        words.read(kFirstLayoutLevels + 1, truckIndex);
    } else {
        engine::logLine("old_version2");
        for (int level = 1; level <= kLevelCount; ++level)
            words.read(level - 1, scores[level]);
        words.read(kLevelCount, wheelIndex);
        words.read(kLevelCount + 1, truckIndex);
        if (size >= kFileSize) {
            for (int product = 1; product <= kProductCount; ++product)
                words.read(kLevelCount + 1 + product, products[product]);
            words.read(kWordCount - 1, coins);
        } else if (truckIndex >= 0 && truckIndex < kProductCount) {
            // The second layout kept no product list: the truck chosen then stays owned.
            products[truckIndex + 1] = 1;
        }
    }
    engine::logLine("read data");
}

void GameState::saveData()
{
    unsigned char bytes[kFileSize];
    for (int level = 1; level <= kLevelCount; ++level)
        put(bytes, level - 1, scores[level]);
    put(bytes, kLevelCount, wheelIndex);
    put(bytes, kLevelCount + 1, truckIndex);
    for (int product = 1; product <= kProductCount; ++product)
        put(bytes, kLevelCount + 1 + product, products[product]);
    put(bytes, kWordCount - 1, coins);

    if (!AtomicFile::write(path_, bytes, sizeof bytes)) {
        engine::logLine("can not create file %s", path_.c_str());
        return;
    }
    engine::logLine("write data done");
}

void GameState::setScore(int level, std::int32_t value)
{
    if (!isLevel(level))
        return;
    scores[level] = value;
    saveData();
}

std::int32_t GameState::getScore(int level) const { return isLevel(level) ? scores[level] : 0; }

std::int32_t GameState::incCoins(std::int32_t amount, bool saveNow)
{
    coins = clampedSum(coins, amount);
    if (saveNow)
        saveData();
    return coins;
}

std::int32_t GameState::decCoins(std::int32_t amount)
{
    if (coins < amount)
        return -1;
    coins = clampedSum(coins, -std::int64_t{amount});
    saveData();
    return coins;
}

bool GameState::havingProduct(int product) const { return isProduct(product) && products[product] == 1; }

void GameState::buyProduct(int product)
{
    if (!isProduct(product))
        return;
    products[product] = 1;
    saveData();
}
