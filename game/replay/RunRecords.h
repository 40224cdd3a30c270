#pragma once

#include "levels/data/LevelCount.h"
#include "replay/Replay.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace replay {

// Per level, the best passing run and the last finished run, each kept as its replay in
// runs/ under the data directory ("07-best.replay", "07-last.replay"). A level's files are
// read the first time it is asked for. A file that can not be used (damaged, or recorded
// against other level data or physics) is logged and renamed aside, never fatal: that
// level then simply has no record.
class RunRecords {
public:
    static constexpr const char* kDirectory = "runs";
    // The content hash a replay of its level, truck and wheel must carry to be played today.
    using HashOf = std::uint64_t (*)(const Replay& run);

    RunRecords(std::string dataDirectory, HashOf hashOf);

    const Replay* best(int level);
    const Replay* last(int level);
    // Keeps a finished run as the level's last, and as its best when it passed in fewer steps
    // than the best so far. True when it became the best. Write failures are logged; the
    // run still counts for this session.
    bool store(const Replay& run);
    // Whether the level's last stored run, this session, became its best.
    bool lastWasBest(int level) const;

    std::string bestPath(int level) const { return path(level, "best"); }
    std::string lastPath(int level) const { return path(level, "last"); }

    // Those of the profile's data directory.
    static RunRecords& shared();
    // Forgets what was read, so that the files are read again.
    static void resetShared();

private:
    struct Level {
        bool loaded = false;
        std::optional<Replay> best;
        std::optional<Replay> last;
        bool lastWasBest = false;
    };
    Level& level(int n);
    std::optional<Replay> load(int level, const std::string& file, bool mustPass) const;
    void write(const std::string& file, const Replay& run) const;
    std::string path(int level, const char* kind) const;

    std::string dataDirectory_;
    std::string directory_;
    HashOf hashOf_;
    std::array<Level, levels::kLevelCount + 1> levels_{}; // slot 0 unused
};

// A stored run's time, to the hundredth of a second: "23.45".
void formatRunTime(std::uint32_t steps, char* out, std::size_t size);

} // namespace replay
