/*
 * Keeps each level's best and last run in memory, backed by one replay file apiece. A level's slot
 * is filled from disk on first use by best, last or store; after that memory leads, and store
 * writes new runs through to the files. A loaded run is handed out only once it has passed the
 * level, outcome and hash checks in load.
 */
#include "replay/RunRecords.h"

#include "replay/ReplayFile.h"
#include "replay/RunFingerprint.h"
#include "state/GameState.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>

#include <sys/stat.h>

namespace replay {
namespace {

std::unique_ptr<RunRecords>& sharedRecords()
{
    static std::unique_ptr<RunRecords> records;
    return records;
}

// "<file>.bad-20261226-071503": kept for whoever wants to look, out of the game's way.
std::string asidePath(const std::string& file)
{
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return file + ".bad-" + stamp;
}

bool fileExists(const std::string& file)
{
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

} // namespace

RunRecords::RunRecords(std::string dataDirectory, HashOf hashOf)
    : dataDirectory_(std::move(dataDirectory)), directory_(dataDirectory_ + "/" + kDirectory), hashOf_(hashOf)
{
}

RunRecords& RunRecords::shared()
{
    // Follows the profile when its directory is set again (tests, --data-dir).
    std::unique_ptr<RunRecords>& records = sharedRecords();
    const std::string& data = GameState::dataDirectory();
    // Replacing the object ends the references and run pointers taken from the old one.
    if (!records || records->dataDirectory_ != data)
        records = std::make_unique<RunRecords>(data, runContentHash);
    return *records;
}

void RunRecords::resetShared() { sharedRecords().reset(); }

std::string RunRecords::path(int level, const char* kind) const
{
    char name[32];
    std::snprintf(name, sizeof name, "/%02d-%s.replay", level, kind);
    return directory_ + name;
}

std::optional<Replay> RunRecords::load(int level, const std::string& file, bool mustPass) const
{
    if (!fileExists(file))
        return std::nullopt;
    Replay run;
    LoadResult result = loadReplayFile(file, run);
    // The level is matched before the hash, which is worked out from the level the file names.
    if (result.ok() && run.level != level)
        result.error = "it is the run of another level";
    else if (result.ok() && mustPass && run.outcome != Outcome::Pass)
        result.error = "a best run that did not pass";
    else if (result.ok() && run.contentHash != hashOf_(run))
        result.error = "it was recorded against other level data or physics";
    if (result.ok())
        return run;
    const std::string aside = asidePath(file);
    const std::string where =
        std::rename(file.c_str(), aside.c_str()) == 0 ? "kept aside as " + aside : std::string("left where it is");
    engine::logLine("run record %s can not be used (%s); %s", file.c_str(), result.error.c_str(), where.c_str());
    return std::nullopt;
}

RunRecords::Level& RunRecords::level(int n)
{
    Level& slot = levels_[static_cast<std::size_t>(n)];
    if (!slot.loaded) {
        // Set before reading and whatever comes of it: a missing or refused file is not tried
        // again by this object.
        slot.loaded = true;
        slot.best = load(n, bestPath(n), true);
        slot.last = load(n, lastPath(n), false);
    }
    return slot;
}

// The pointer leads into the slot, so a later store can change the run behind it.
const Replay* RunRecords::best(int n)
{
    if (n < 1 || n > levels::kLevelCount)
        return nullptr;
    Level& slot = level(n);
    return slot.best ? &*slot.best : nullptr;
}

const Replay* RunRecords::last(int n)
{
    if (n < 1 || n > levels::kLevelCount)
        return nullptr;
    Level& slot = level(n);
    return slot.last ? &*slot.last : nullptr;
}

void RunRecords::write(const std::string& file, const Replay& run) const
{
    // Only runs/ is made here: a data directory that is missing is the profile's to make or
    // to report, and making it would hand the profile a place it never chose.
    if (dataDirectory_.empty())
        return;
    // errno is looked at only when mkdir fails; a directory that is already there will do.
    const bool there = ::mkdir(directory_.c_str(), 0700) == 0 || errno == EEXIST;
    if (!there || !saveReplayFile(file, run))
        engine::logLine("can not save the run record %s", file.c_str());
}

bool RunRecords::store(const Replay& run)
{
    if (run.level < 1 || run.level > levels::kLevelCount)
        return false;
    // Fetching the slot reads the saved best first. Otherwise the first run of a session would be
    // compared with nothing and could overwrite a faster one.
    Level& slot = level(run.level);
    slot.last = run;
    write(lastPath(run.level), run);
    // Strictly fewer steps: a run that equals a 1200-step best leaves that one in place.
    const bool better = run.outcome == Outcome::Pass && (!slot.best || run.steps() < slot.best->steps());
    if (better) {
        slot.best = run;
        write(bestPath(run.level), run);
    }
    slot.lastWasBest = better;
    return better;
}

bool RunRecords::lastWasBest(int n) const
{
    return n >= 1 && n <= levels::kLevelCount && levels_[static_cast<std::size_t>(n)].lastWasBest;
}

// Steps are sixtieths of a second, and the hundredths are cut, not rounded: 1407 steps give 140700
// / 60 = 2345, printed as 23.45. The product fits 32 bits up to 42949672 steps, far beyond
// kMaxSteps.
void formatRunTime(std::uint32_t steps, char* out, std::size_t size)
{
    const std::uint32_t centis = steps * 100u / 60u;
    std::snprintf(out, size, "%u.%02u", centis / 100u, centis % 100u);
}

} // namespace replay
