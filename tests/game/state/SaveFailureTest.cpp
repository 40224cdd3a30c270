// Files that can not be read, saves that can not be written, and two games on one
// directory: no progress is ever overwritten, and the player is told.
#include "state/GameState.h"

#include "ProfileFixture.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "state/DataDirectoryLock.h"
#include "state/FileCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The replacement calls below capture nothing, so the error they report reaches them through this
// variable.
int g_errno = 0;

// Makes one system call of the save path fail with an error, as the tests may run as root
// (where permissions do not stop anything) and no disk can be filled here.
class InjectedFailure {
public:
    enum class Call { OpenForReading, CreateFile, Write, Sync, Rename };

    // Swaps one entry in the shared table of calls and leaves the others real. When a replacement
    // fails, it sets errno and returns -1 as the system call would.
    InjectedFailure(Call call, int error)
    {
        g_errno = error;
        FileCalls& calls = FileCalls::current();
        switch (call) {
        case Call::OpenForReading:
            calls.open = [](const char* path, int flags, mode_t mode) {
                // Only opens for reading alone fail. The access mode is masked out first, because
                // the flags may carry other bits.
                if ((flags & O_ACCMODE) == O_RDONLY)
                    return errno = g_errno, -1;
                return FileCalls::real().open(path, flags, mode);
            };
            break;
        case Call::CreateFile:
            calls.open = [](const char* path, int flags, mode_t mode) {
                if (flags & O_CREAT)
                    return errno = g_errno, -1;
                return FileCalls::real().open(path, flags, mode);
            };
            break;
        case Call::Write:
            calls.write = [](int, const void*, size_t) -> ssize_t { return errno = g_errno, -1; };
            break;
        case Call::Sync:
            calls.fsync = [](int) { return errno = g_errno, -1; };
            break;
        case Call::Rename:
            calls.rename = [](const char*, const char*) { return errno = g_errno, -1; };
            break;
        }
    }
    // Restores the whole table rather than the one entry, so two failures must not be alive
    // together: the end of either would end both.
    ~InjectedFailure() { FileCalls::current() = FileCalls::real(); }
    InjectedFailure(const InjectedFailure&) = delete;
    InjectedFailure& operator=(const InjectedFailure&) = delete;
};

using Call = InjectedFailure::Call;

bool noticeSays(const GameState& s, const std::string& words)
{
    for (const std::string& notice : s.notices())
        if (notice.find(words) != std::string::npos)
            return true;
    return false;
}

class SaveFailure : public ::testing::Test {
protected:
    std::string path() const { return dir.file("profiledata"); }
    void writePlayed() { writeBytes(path(), storedBytes(playedProfile())); }
    TempDir dir;
};

// The progress exists but can not be read: it is left exactly as it is, and nothing is
// saved over it for the rest of the run.
TEST_F(SaveFailure, AProfileThatCanNotBeReadIsNeverOverwritten)
{
    // There are two ways to an unreadable profile. With prepare set, something that is not a
    // regular file is put in its place; without it, a sound profile is written and its open fails
    // with the injected error.
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> prepare;
        int injected; // errno of the open, 0 for none
        const char* reason;
    };
    const Case cases[] = {
        {"permission denied", nullptr, EACCES, "Permission denied"},
        {"input/output error", nullptr, EIO, "Input/output error"},
        {"too many open files", nullptr, EMFILE, "Too many open files"},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 0, "not a regular file"},
        {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }, 0, "not a regular file"},
        {"link to a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, 0,
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const std::string profile = here.file("profiledata");
        if (c.prepare)
            c.prepare(profile);
        else
            writeBytes(profile, storedBytes(playedProfile()));
        const auto before = filesIn(here.path());
        // Prepared cases are not read: opening the FIFO would wait for a writer, and /dev/zero has
        // no end.
        const auto bytes = c.prepare ? std::vector<std::uint8_t>{} : readBytes(profile);

        engine::LogCapture log;
        GameState s(profile);
        {
            // The failure lives only in this block. The changes made afterwards run on the real
            // calls, so if nothing is written, it is because the state remembers the failed read.
            std::unique_ptr<InjectedFailure> failure;
            if (c.injected)
                failure = std::make_unique<InjectedFailure>(Call::OpenForReading, c.injected);
            s.readData();
        }
        EXPECT_TRUE(
            log.contains("can not open file " + profile + ": " + (c.injected ? c.reason : "it is not a regular file")));
        EXPECT_TRUE(s.savingOff());
        EXPECT_TRUE(noticeSays(s, c.reason));
        EXPECT_TRUE(noticeSays(s, "nothing will be saved until the game is restarted"));

        // Both changes save at once in a normal run. Here they must create no file at all, not
        // even a temporary or a backup.
        s.setScore(2, 400);
        s.buyProduct(9);
        EXPECT_TRUE(s.saveFailed());
        EXPECT_FALSE(log.contains("write data done"));
        EXPECT_EQ(filesIn(here.path()), before);
        if (!c.prepare) {
            EXPECT_EQ(readBytes(profile), bytes);
        }
    }
}

TEST_F(SaveFailure, ADataDirectoryThatIsAFileTurnsSavingOff)
{
    writeBytes(dir.file("data"), {1, 2, 3});
    // Opening a path below a plain file gives ENOTDIR, not ENOENT. It must not pass for a missing
    // profile, which would mean a new player with saving on.
    GameState s(dir.file("data/profiledata"));
    s.readData();
    EXPECT_TRUE(s.savingOff());
    EXPECT_TRUE(noticeSays(s, "Not a directory"));
}

// A save that fails at any step leaves the previous file and no temporary, tells the player
// why, and the next save point tries again.
TEST_F(SaveFailure, AFailedSaveIsShownAndRetried)
{
    struct Case {
        const char* name;
        Call call;
        int error;
        const char* reason;
    };
    // The cases go through a save in order: creating the temporary, writing, syncing and renaming
    // it. At each of these points the old file has not been replaced yet.
    const Case cases[] = {
        {"read-only directory", Call::CreateFile, EROFS, "Read-only file system"},
        {"no permission", Call::CreateFile, EACCES, "Permission denied"},
        {"disk full on write", Call::Write, ENOSPC, "No space left on device"},
        {"disk full on sync", Call::Sync, ENOSPC, "No space left on device"},
        {"quota on rename", Call::Rename, EDQUOT, "Disk quota exceeded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const std::string profile = here.file("profiledata");
        GameState s(profile);
        s.readData();
        s.setScore(1, 300);
        const auto before = readBytes(profile);
        const auto files = filesIn(here.path());

        engine::LogCapture log;
        {
            InjectedFailure failure(c.call, c.error);
            s.setScore(2, 450);
        }
        EXPECT_TRUE(s.saveFailed());
        // Saving stays on after a failed write, in contrast to a failed read, since the progress
        // in memory is complete and can be written again later.
        EXPECT_FALSE(s.savingOff());
        EXPECT_NE(s.lastSaveProblem().find(c.reason), std::string::npos) << s.lastSaveProblem();
        EXPECT_TRUE(log.contains("can not create file " + profile + ": " + s.lastSaveProblem()));
        EXPECT_TRUE(noticeSays(s, "could not be saved"));
        EXPECT_TRUE(noticeSays(s, c.reason));
        EXPECT_EQ(readBytes(profile), before);
        EXPECT_EQ(filesIn(here.path()), files) << "no temporary left";

        // The level 2 score is still in memory, so the retry needs no new change. A second state
        // then reads it from disk.
        s.save();
        EXPECT_TRUE(log.contains("write data done"));
        GameState again(profile);
        again.readData();
        EXPECT_EQ(again.getScore(2), 450);
    }
}

TEST_F(SaveFailure, AReadOnlyDirectoryStillReadsItsProgress)
{
    writePlayed();
    ::chmod(dir.path().c_str(), 0500);
    // Mode 0500 forbids adding and removing names in the directory but not opening a file in it.
    // Reading succeeds, and the lack of write permission is not held against the state before a
    // save is tried.
    GameState s(path());
    s.readData();
    EXPECT_TRUE(sameProgress(s, playedProfile()));
    EXPECT_FALSE(s.savingOff());
    ::chmod(dir.path().c_str(), 0700);
}

TEST_F(SaveFailure, ALinkIsReadThroughAndItsTargetReplaced)
{
    TempDir elsewhere;
    const std::string target = elsewhere.file("real-profile");
    writeBytes(target, storedBytes(playedProfile()));
    std::filesystem::create_symlink(target, path());

    GameState s(path());
    s.readData();
    EXPECT_TRUE(sameProgress(s, playedProfile()));
    // Renaming onto the link itself would leave a plain file in its place and the target out of
    // date. The checks below want the link kept, the target rewritten and nothing else left beside
    // the target.
    s.setScore(14, 900);
    EXPECT_TRUE(std::filesystem::is_symlink(path()));
    EXPECT_EQ(readBytes(target), storedBytes(s));
    EXPECT_EQ(filesIn(elsewhere.path()), std::vector<std::string>{"real-profile"});
}

TEST_F(SaveFailure, ALinkToNothingIsRefusedClearly)
{
    std::filesystem::create_symlink(dir.file("gone/profile"), path());
    GameState s(path());
    s.readData();
    engine::LogCapture log;
    s.setScore(2, 300);
    EXPECT_TRUE(s.saveFailed());
    EXPECT_NE(s.lastSaveProblem().find("is a symbolic link to nothing that can be written"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(path()));
}

TEST_F(SaveFailure, ASecondGameOnTheDirectoryDoesNotSave)
{
    writePlayed();
    // Two lock objects exclude each other even within one process, so the first one can stand for
    // another running game.
    DataDirectoryLock first;
    ASSERT_EQ(first.acquire(dir.path()), DataDirectoryLock::State::Held);
    DataDirectoryLock second;
    EXPECT_EQ(second.acquire(dir.path()), DataDirectoryLock::State::HeldElsewhere);

    // The shared state, as the second game would open it.
    engine::LogCapture log;
    GameState::setDataDirectory(dir.path());
    GameState* s = GameState::sharedGameState();
    EXPECT_TRUE(sameProgress(*s, playedProfile()));
    EXPECT_TRUE(s->savingOff());
    EXPECT_TRUE(noticeSays(*s, "already running"));
    s->setScore(20, 100);
    EXPECT_TRUE(GameState::sharedSaveFailed());
    EXPECT_EQ(readBytes(path()), storedBytes(playedProfile()));

    // Once the first game is gone, a new start saves again.
    first.release();
    // Setting the directory again is what tries for the lock once more and reloads; s still points
    // to the same shared object.
    GameState::setDataDirectory(dir.path());
    EXPECT_FALSE(s->savingOff());
    s->setScore(20, 100);
    EXPECT_FALSE(GameState::sharedSaveFailed());
}

TEST_F(SaveFailure, StaleTemporariesAreRemovedOnlyByTheGameHoldingTheDirectory)
{
    writePlayed();
    // Both names end in a dot and six characters after the profile or backup name. The names to
    // keep look similar, but one is a damaged file put aside and the other has a five-letter
    // ending.
    const std::vector<std::string> stale = {"profiledata.Ab12Cd", "profiledata.bak.zz90QQ"};
    const std::vector<std::string> kept = {"profiledata.damaged-20260101-120000", "profiledata.notes"};
    for (const auto& name : stale)
        writeBytes(dir.file(name), {1, 2});
    for (const auto& name : kept)
        writeBytes(dir.file(name), {3});

    DataDirectoryLock other;
    ASSERT_EQ(other.acquire(dir.path()), DataDirectoryLock::State::Held);
    GameState::setDataDirectory(dir.path());
    // Called for its effect, so that the shared state exists and has opened the directory before
    // the files are looked at.
    GameState::sharedGameState();
    for (const auto& name : stale)
        EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << "another game may be writing " << name;

    other.release();
    // With the lock free, opening the directory again is enough to clear the leftovers; no save is
    // needed.
    GameState::setDataDirectory(dir.path());
    for (const auto& name : stale)
        EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
}

} // namespace
