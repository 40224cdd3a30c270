/*
 * Checks the store that keeps each level's fastest pass and last run as files in a data directory.
 * The tests of the store give it a temporary directory and a hash function of their own, so
 * neither assets nor physics are needed. A second RunRecords opened on the same directory plays
 * the part of a restart.
 */
#include "replay/RunRecords.h"
#include "replay/ReplayFile.h"
#include "replay/RunFingerprint.h"

#include "../state/TempDir.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace replay;

namespace {

// Level 3 gives 1003, so the 77 written further down is sure to be taken for other level data.
std::uint64_t fixedHash(int level) { return 1000u + static_cast<std::uint64_t>(level); }
std::uint64_t fixedHashOf(const Replay& run) { return fixedHash(run.level); }

Replay run(int level, Outcome outcome, std::uint32_t steps)
{
    Replay r;
    r.level = level;
    r.contentHash = fixedHash(level);
    r.outcome = outcome;
    r.protection = 100;
    r.designWidth = 480.0f;
    // The two parts add up for odd counts too: 301 becomes 150 and 151. Their controls differ, so
    // they are not joined on saving and the run read back equals the one stored.
    r.runs = {{steps / 2, 1}, {steps - steps / 2, 2}};
    return r;
}

int filesNamed(const std::string& dir, const std::string& part)
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        n += entry.path().filename().string().find(part) != std::string::npos ? 1 : 0;
    return n;
}

} // namespace

TEST(RunRecords, KeepsTheFastestPassAndTheLastRunAcrossRestarts)
{
    TempDir data;
    {
        RunRecords records(data.path(), fixedHashOf);
        EXPECT_EQ(records.best(4), nullptr);
        // store() tells whether the run became the best: the first pass does, 2400 steps are
        // slower than 2000, and 1900 are faster.
        EXPECT_TRUE(records.store(run(4, Outcome::Pass, 2000)));
        EXPECT_FALSE(records.store(run(4, Outcome::Pass, 2400)));
        EXPECT_TRUE(records.store(run(4, Outcome::Pass, 1900)));
        EXPECT_TRUE(records.lastWasBest(4));
        // Only a pass can be the best, however short the run; a wreck just replaces the last run.
        EXPECT_FALSE(records.store(run(4, Outcome::Wreck, 300)));
        EXPECT_FALSE(records.lastWasBest(4));
        EXPECT_EQ(records.best(4)->steps(), 1900u);
        EXPECT_EQ(records.last(4)->outcome, Outcome::Wreck);
    }
    RunRecords reread(data.path(), fixedHashOf);
    ASSERT_NE(reread.best(4), nullptr);
    EXPECT_EQ(*reread.best(4), run(4, Outcome::Pass, 1900));
    EXPECT_EQ(*reread.last(4), run(4, Outcome::Wreck, 300));
    EXPECT_EQ(reread.best(5), nullptr);
    // Levels outside 1 to 60 have no records and give null instead of an error.
    EXPECT_EQ(reread.best(0), nullptr);
    EXPECT_EQ(reread.best(61), nullptr);
}

TEST(RunRecords, SetsAsideWhatItCanNotUseAndGoesOn)
{
    TempDir data;
    {
        RunRecords records(data.path(), fixedHashOf);
        records.store(run(2, Outcome::Pass, 1000));
        records.store(run(3, Outcome::Pass, 1000));
        records.store(run(6, Outcome::Pass, 1000));
        // A timeout leaves a last run but no best, so 07-best.replay does not exist yet and the
        // copy below can create it.
        records.store(run(7, Outcome::Timeout, 5400));
    }
    const std::string dir = data.file("runs");
    // Cut short; recorded against other level data; a best that is another level's run.
    std::filesystem::resize_file(dir + "/02-best.replay", 20);
    Replay stale = run(3, Outcome::Pass, 1000);
    stale.contentHash = 77;
    ASSERT_TRUE(saveReplayFile(dir + "/03-best.replay", stale));
    std::filesystem::copy_file(dir + "/06-best.replay", dir + "/07-best.replay");

    // Has to be there before the records are opened, or the lines about the bad files would be
    // missed.
    engine::LogCapture log;
    RunRecords records(data.path(), fixedHashOf);
    EXPECT_EQ(records.best(2), nullptr);
    EXPECT_EQ(records.best(3), nullptr);
    EXPECT_EQ(records.best(7), nullptr);
    ASSERT_NE(records.best(6), nullptr);
    // Best and last are separate files, so losing one leaves the other usable.
    ASSERT_NE(records.last(2), nullptr);
    EXPECT_EQ(filesNamed(dir, ".bad-"), 3);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].find("02-best.replay can not be used (the file is cut short); kept aside as"),
              std::string::npos)
        << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("other level data or physics"), std::string::npos) << log.lines()[1];
    EXPECT_NE(log.lines()[2].find("another level"), std::string::npos) << log.lines()[2];
    // The level's next best is written where the bad one was.
    EXPECT_TRUE(records.store(run(2, Outcome::Pass, 1200)));
    EXPECT_NE(RunRecords(data.path(), fixedHashOf).best(2), nullptr);
}

TEST(RunRecords, AWriteThatFailsIsLoggedAndTheRunStillCounts)
{
    TempDir data;
    // An ordinary file takes the name of the directory, so nothing can be saved beneath it.
    writeBytes(data.file("runs"), {1, 2, 3});
    engine::LogCapture log;
    RunRecords records(data.path(), fixedHashOf);
    EXPECT_TRUE(records.store(run(9, Outcome::Pass, 800)));
    EXPECT_EQ(records.best(9)->steps(), 800u);
    EXPECT_TRUE(log.contains("can not save the run record " + data.file("runs") + "/09-best.replay"));
}

TEST(RunRecords, RunTimesReadInHundredths)
{
    char text[16];
    // Steps are divided by 60 and cut, not rounded: one step is 0.0167 s and reads 0.01, and 1403
    // steps are 23.383 s and read 23.38.
    const std::pair<std::uint32_t, const char*> cases[] = {{0, "0.00"},  {1, "0.01"},     {59, "0.98"},
                                                           {60, "1.00"}, {1403, "23.38"}, {5400, "90.00"}};
    for (const auto& [steps, expected] : cases) {
        formatRunTime(steps, text, sizeof text);
        EXPECT_STREQ(text, expected) << steps;
    }
}
