/*
 * Reads a profile file into a fixed buffer together with its real size, and keeps a damaged file
 * from being lost to later saves. A read tells a missing file from one that can not be read, and
 * checks the opened descriptor rather than the path. Its result is handed on when a file is kept
 * aside, because those bytes are the source of the copy if no hard link can be made.
 */
#include "state/ProfileStore.h"

#include "state/FileCalls.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kBackupSuffix = ".bak";
constexpr int kAsideAttempts = 100;

ProfileStore::ReadResult failed(ProfileStore::ReadResult result, const std::string& reason)
{
    result.kind = ProfileStore::ReadResult::Kind::Failed;
    result.reason = reason;
    return result;
}

// The stamp is exact to the second, so files kept within the same second differ by the attempt:
// the first has no number, the next ends in -1.
std::string datedName(const std::string& path, int attempt)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = path + ".damaged-" + stamp;
    if (attempt > 0)
        name += "-" + std::to_string(attempt);
    return name;
}

// When realpath fails, as it does for a path that does not exist, the path itself is used.
std::string linkTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

ProfileStore::ReadResult ProfileStore::read(const std::string& path)
{
    ReadResult result;
    const FileCalls& calls = FileCalls::current();
    // Non-blocking, so that a FIFO in place of the file can not hang the start.
    const int fd = calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        // The result starts out as Missing, so it goes back unchanged.
        if (errno == ENOENT)
            return result;
        return failed(std::move(result), std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Closing may overwrite errno, so the reason is saved first.
        const int error = errno;
        ::close(fd);
        return failed(std::move(result), std::strerror(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(std::move(result), "it is not a regular file");
    }

    const std::size_t expected = static_cast<std::size_t>(st.st_size);
    // A file of 1000 bytes fills the 772-byte buffer but still reports 1000, a size the codec
    // refuses.
    const std::size_t wanted = expected < sizeof result.bytes ? expected : sizeof result.bytes;
    std::size_t got = 0;
    while (got < wanted) {
        // One call may deliver less than was asked for, so each continues where the last one
        // stopped.
        const ssize_t n = calls.read(fd, result.bytes + got, wanted - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failed(std::move(result), std::strerror(error));
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    result.kind = ReadResult::Kind::Read;
    // A file that shrank while it was read is as long as what could be read.
    result.size = got < wanted ? got : expected;
    return result;
}

std::string ProfileStore::backupPath(const std::string& path) { return path + kBackupSuffix; }

std::string ProfileStore::keepAside(const std::string& path, const ReadResult& read, std::string& reason)
{
    const std::string target = linkTarget(path);
    // A larger size means that the buffer holds just the start of the file, and a copy made from
    // it would lose the rest.
    const bool wholeFileRead = read.size <= sizeof read.bytes;
    for (int attempt = 0; attempt < kAsideAttempts; ++attempt) {
        const std::string aside = datedName(path, attempt);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0)
            continue;
        // A second name for the same bytes: the save that follows replaces only the first.
        if (::link(target.c_str(), aside.c_str()) == 0)
            return aside;
        // Something took the name after lstat found it free, so the next attempt's name is tried.
        if (errno == EEXIST)
            continue;
        if (wholeFileRead) {
            const AtomicFile::Result copy = AtomicFile::write(aside, read.bytes, read.size);
            if (copy)
                return aside;
            reason = copy.reason;
            return {};
        }
        // For a file too large for the buffer, renaming keeps every byte but leaves nothing at
        // path until something is saved there again.
        if (FileCalls::current().rename(path.c_str(), aside.c_str()) == 0)
            return aside;
        reason = std::strerror(errno);
        return {};
    }
    reason = "too many damaged files are kept already";
    return {};
}

void ProfileStore::removeStaleTemporaries(const std::string& path)
{
    AtomicFile::removeStaleTemporaries(linkTarget(path));
    AtomicFile::removeStaleTemporaries(backupPath(path));
}
