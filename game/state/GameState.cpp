/*
 * Keeps the player's progress in memory and in step with its file. Opening a data directory takes
 * the lock, then reads and decodes the file; damage leads on to the backup, to putting the bad
 * file aside and to a fresh save. Setters that change progress save at once, except where the
 * caller of incCoins asks to wait. A reason in savingOff_ stops every write, and what the player
 * should know collects in a short list of notices.
 */
#include "state/GameState.h"

#include "engine/base/Log.h"
#include "levels/data/LevelCount.h"
#include "state/AtomicFile.h"
#include "state/DataDirectoryLock.h"
#include "state/ProfileCodec.h"
#include "state/ProfileStore.h"

#include <cstdint>

namespace {

constexpr std::size_t kNoticesKept = 3;

std::string& dataDirectorySetting()
{
    static std::string dir = GameState::kAndroidDataDirectory;
    return dir;
}

// None without a directory, rather than one at the root of the file system.
std::string profilePath(const std::string& dir) { return dir.empty() ? dir : dir + "/" + GameState::kFileName; }

// Gives the pointer itself, so that setDataDirectory and sharedSaveFailed can see whether the
// state exists without creating it.
GameState*& singleton()
{
    static GameState* state = nullptr;
    return state;
}

// One lock serves the whole process, whichever GameState object asks for it.
DataDirectoryLock& directoryLock()
{
    static DataDirectoryLock lock;
    return lock;
}

// A balance read from a damaged file may sit at the edge of the range: it saturates
// rather than wraps.
std::int32_t clampedSum(std::int32_t a, std::int64_t b)
{
    // The sum is made in 64 bits, where it can not overflow: 2147483647 + 100 is 2147483747, which
    // then comes back as 2147483647.
    const std::int64_t sum = a + b;
    if (sum > INT32_MAX)
        return INT32_MAX;
    if (sum < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

bool isLevel(int level) { return level >= 1 && level <= levels::kLevelCount; }
bool isProduct(int product) { return product >= 1 && product <= GameState::kProductCount; }

} // namespace

GameState* GameState::sharedGameState()
{
    GameState*& state = singleton();
    if (!state) {
        state = new GameState(profilePath(dataDirectorySetting()));
        // The constructor has only set start values; the lock and the saved progress come in here.
        state->openDataDirectory(dataDirectorySetting());
    }
    return state;
}

void GameState::setDataDirectory(const std::string& dir)
{
    dataDirectorySetting() = dir;
    if (!dir.empty())
        AtomicFile::makeDirectories(dir);
    // The existing object is refilled in place, so pointers handed out earlier stay valid. The
    // start values go in first because a missing file leaves the fields as they are, and the old
    // directory's progress would otherwise carry over.
    if (GameState* state = singleton()) {
        state->path_ = profilePath(dir);
        state->setStartValues();
        state->openDataDirectory(dir);
    }
}

const std::string& GameState::dataDirectory() { return dataDirectorySetting(); }

bool GameState::sharedSaveFailed()
{
    const GameState* state = singleton();
    return state && state->saveFailed_;
}

GameState::GameState(std::string path) : path_(std::move(path)) { setStartValues(); }

void GameState::setStartValues()
{
    scores.fill(0);
    // A new player has level 1 open, owns product 1 and holds 100 coins.
    scores[1] = kUnlocked;
    wheelIndex = 0;
    truckIndex = 0;
    products.fill(0);
    products[1] = 1;
    coins = 100;
}

void GameState::openDataDirectory(const std::string& dir)
{
    // These describe the previous directory. Notices and their count stay, so a view's remembered
    // count still holds.
    savingOff_.clear();
    saveFailed_ = false;
    lastSaveProblem_.clear();
    if (dir.empty()) {
        directoryLock().release();
        engine::logLine("there is no data directory: progress will not be saved");
        turnSavingOff("there is no data directory",
                      "There is no folder to keep your progress in, so nothing will be saved this time.");
        return;
    }
    switch (directoryLock().acquire(dir)) {
    case DataDirectoryLock::State::Held:
        // Nobody else writes here now: what a save left behind is from a game that died.
        ProfileStore::removeStaleTemporaries(path_);
        break;
    case DataDirectoryLock::State::HeldElsewhere:
        engine::logLine("another game is running with the data directory %s: this one will not save", dir.c_str());
        // Saving goes off before readData runs below: the progress is still loaded, but recovery
        // from damage then stops before it touches the other game's files.
        turnSavingOff("another game is running with this data directory",
                      "Crag Trek is already running with this progress, so this one will not save anything.");
        break;
    case DataDirectoryLock::State::Unavailable:
        // Only logged: saving stays on and the file is read as usual.
        engine::logLine("can not lock the data directory %s: %s", dir.c_str(), directoryLock().reason().c_str());
        break;
    }
    readData();
}

void GameState::turnSavingOff(const std::string& reason, const std::string& notice)
{
    // The first reason stands and a later one only adds its notice. If another game holds the
    // directory and the file can not be read either, lastSaveProblem still names the other game.
    if (savingOff_.empty())
        savingOff_ = reason;
    postNotice(notice);
}

void GameState::postNotice(const std::string& text)
{
    // Counted even when the text repeats: two equal failures in a row leave one entry but raise
    // the count by 2, so a view sees that something happened again.
    ++noticeCount_;
    if (!notices_.empty() && notices_.back() == text)
        return;
    if (notices_.size() == kNoticesKept)
        notices_.erase(notices_.begin());
    notices_.push_back(text);
}

// Copies progress only. The path, the saving state and the notices remain this object's own.
void GameState::takeProgressOf(const GameState& other)
{
    scores = other.scores;
    wheelIndex = other.wheelIndex;
    truckIndex = other.truckIndex;
    products = other.products;
    coins = other.coins;
}

void GameState::readData()
{
    const ProfileStore::ReadResult file = ProfileStore::read(path_);
    // The normal case on a first run: the start values stay, saving stays on, and the next save
    // creates the file.
    if (file.kind == ProfileStore::ReadResult::Kind::Missing) {
        engine::logLine("can not open file %s", path_.c_str());
        return;
    }
    if (file.kind == ProfileStore::ReadResult::Kind::Failed) {
        // The progress is still in there: keep the file as it is, and never save over it.
        engine::logLine("can not open file %s: %s", path_.c_str(), file.reason.c_str());
        turnSavingOff("the saved progress could not be read (" + file.reason + ")",
                      "Your saved progress could not be read (" + file.reason +
                          "). It is left as it is, and nothing will be saved until the game is restarted.");
        return;
    }
    // Decodes straight into this object, so the repaired values are already in place if no sound
    // backup turns up.
    const ProfileCodec::Reading reading = ProfileCodec::decode(file.bytes, file.size, *this);
    engine::logDebug("%s", reading.layoutLine);
    if (reading.condition != ProfileCodec::Condition::Sound) {
        engine::logLine("the profile %s %s", path_.c_str(), reading.problem);
        recoverFromDamage(file);
    }
    engine::logDebug("read data");
}

void GameState::recoverFromDamage(const ProfileStore::ReadResult& file)
{
    // A scratch object takes the backup's values, so a bad backup can not spoil what was repaired
    // from the file itself. Its constructor neither reads nor locks anything.
    GameState backup(path_);
    const ProfileStore::ReadResult copy = ProfileStore::read(ProfileStore::backupPath(path_));
    const bool restored =
        copy.kind == ProfileStore::ReadResult::Kind::Read &&
        ProfileCodec::decode(copy.bytes, copy.size, backup).condition == ProfileCodec::Condition::Sound;
    if (restored) {
        takeProgressOf(backup);
        engine::logLine("restored the last good profile from %s", ProfileStore::backupPath(path_).c_str());
    }
    // Another game owns the files: take the best progress at hand and touch nothing.
    if (savingOff())
        return;

    std::string reason;
    // The damaged file must be put aside before the save at the end replaces it. If that fails,
    // saving goes off, or the next save would destroy the only original.
    const std::string aside = ProfileStore::keepAside(path_, file, reason);
    if (aside.empty()) {
        engine::logLine("can not keep the damaged profile %s: %s", path_.c_str(), reason.c_str());
        turnSavingOff("the damaged profile could not be kept (" + reason + ")",
                      "Your progress file is damaged and could not be put aside (" + reason +
                          "), so nothing will be saved over it until the game is restarted.");
        return;
    }
    engine::logLine("kept the damaged profile as %s", aside.c_str());
    postNotice(
        restored
            ? "Your progress file was damaged: the last good copy has been restored. The damaged file is kept as " +
                  aside + "."
            : "Your progress file was damaged and has been repaired as far as it could be. The original is kept as " +
                  aside + ".");
    // The damaged file has its other name now: replace it before anything else happens.
    saveData();
}

// Reports failure through saveFailed_ and lastSaveProblem_, not to the caller. A later success
// does not clear them; opening a data directory does.
void GameState::saveData()
{
    // No notice here: turnSavingOff posted one when saving went off.
    if (savingOff()) {
        engine::logLine("can not create file %s: %s", path_.c_str(), savingOff_.c_str());
        saveFailed_ = true;
        lastSaveProblem_ = savingOff_;
        return;
    }
    std::uint8_t bytes[ProfileCodec::kStoredSize];
    ProfileCodec::encode(*this, bytes);
    const AtomicFile::Result written = AtomicFile::write(path_, bytes, sizeof bytes);
    if (!written) {
        engine::logLine("can not create file %s: %s", path_.c_str(), written.reason.c_str());
        saveFailed_ = true;
        lastSaveProblem_ = written.reason;
        postNotice("Your progress could not be saved (" + written.reason + "). The game tries again at the next save.");
        return;
    }
    engine::logDebug("write data done");
    // The copy restored when the file itself is found damaged.
    const std::string backupPath = ProfileStore::backupPath(path_);
    // Written only after the main file succeeded, so a failed save leaves the previous backup
    // alone. A failure here is just logged, since the progress itself has been stored.
    if (const AtomicFile::Result copy = AtomicFile::write(backupPath, bytes, sizeof bytes); !copy)
        engine::logLine("can not create file %s: %s", backupPath.c_str(), copy.reason.c_str());
}

void GameState::setScore(int level, std::int32_t value)
{
    if (!isLevel(level))
        return;
    // Stores the value as given, even if it is lower than the old score; keeping a best score is
    // up to the caller.
    scores[level] = value;
    saveData();
}

std::int32_t GameState::getScore(int level) const { return isLevel(level) ? scores[level] : 0; }

std::int32_t GameState::incCoins(std::int32_t amount, bool saveNow)
{
    coins = clampedSum(coins, amount);
    // Without saveNow the new balance lives only in memory until some later save.
    if (saveNow)
        saveData();
    return coins;
}

std::int32_t GameState::decCoins(std::int32_t amount)
{
    if (coins < amount)
        return -1;
    // Widened before the minus sign, because the negative of the smallest 32-bit value does not
    // fit in 32 bits.
    coins = clampedSum(coins, -std::int64_t{amount});
    saveData();
    return coins;
}

// Only the word 1 counts as owned. The range check comes first and keeps the index inside the
// array.
bool GameState::havingProduct(int product) const { return isProduct(product) && products[product] == 1; }

void GameState::buyProduct(int product)
{
    if (!isProduct(product))
        return;
    // Takes no coins: the caller charges the price separately, for instance through decCoins.
    // Buying an owned product again just saves once more.
    products[product] = 1;
    saveData();
}
