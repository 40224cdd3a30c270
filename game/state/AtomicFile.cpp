/*
 * Writes a complete new copy beside the target and swaps it in with a rename. write() first
 * follows a link to the real file, then creates a uniquely named temporary, fills and syncs it,
 * renames it and finally syncs the directory. Temporaries orphaned by a dead process are
 * recognised by their name pattern, so the code that makes names and the code that matches them
 * have to agree.
 */
#include "state/AtomicFile.h"

#include "state/FileCalls.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary is the target's name, a dot and this many letters or digits.
constexpr int kTempSuffixLength = 6;
constexpr int kTempAttempts = 64;
// Serves both to pick suffix characters and to recognise them; a change here leaves older
// temporaries unrecognised.
constexpr char kTempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
std::string parentDirectory(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

AtomicFile::Result failure(int error, const std::string& what) { return {error, what + ": " + std::strerror(error)}; }

// write may take only part of the bytes, so this loops over the rest and retries when a signal
// interrupts. On false, errno holds the reason.
bool writeAll(int fd, const unsigned char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = FileCalls::current().write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            // A write that takes nothing sets no errno, and retrying could loop forever, so it is
            // turned into an I/O error.
            errno = EIO;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is durable only once the directory entry itself reaches the disk.
void syncDirectory(const std::string& dir)
{
    // Best effort: the rename has already happened, so a failure here is not reported.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Random enough that two processes never pick the same name twice in a row; O_EXCL
// settles any clash.
void fillTempSuffix(char* out)
{
    static unsigned long counter = 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The counter separates calls within one process, the process id separates processes.
    unsigned long long x = static_cast<unsigned long long>(now.tv_nsec) ^
                           (static_cast<unsigned long long>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
    for (int i = 0; i < kTempSuffixLength; ++i) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 29;
        // The - 1 leaves out the string's terminator.
        out[i] = kTempAlphabet[x % (sizeof kTempAlphabet - 1)];
    }
}

int createTemporary(const std::string& target, std::string& temp)
{
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        temp = target + "." + std::string(kTempSuffixLength, 'X');
        fillTempSuffix(temp.data() + temp.size() - kTempSuffixLength);
        // O_EXCL refuses any existing name, so no other file is opened by accident. The mode 0600
        // stays with the file after the rename.
        const int fd = FileCalls::current().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Only a name clash is worth another try; any other error goes back to the caller in
        // errno.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// For base "a.dat", "a.dat.Ab3xYz" matches: 5 + 1 + 6 characters, with a dot after the base.
bool isTemporaryOf(const std::string& name, const std::string& base)
{
    if (name.size() != base.size() + 1 + kTempSuffixLength || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.')
        return false;
    for (std::size_t i = base.size() + 1; i < name.size(); ++i)
        if (!std::strchr(kTempAlphabet, name[i]))
            return false;
    return true;
}

// Where the bytes must go: the file itself, or the end of the chain of links at path.
AtomicFile::Result resolveTarget(const std::string& path, std::string& target)
{
    // Renaming over a link would replace the link itself, so the real file's path is needed. A
    // plain or absent path is its own target.
    target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return {};
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) {
        const int error = errno;
        return {error, path + " is a symbolic link to nothing that can be written (" + std::strerror(error) + ")"};
    }
    target = resolved;
    // A rename would put a regular file in place of a device or the like, so those are refused.
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return {EINVAL, path + " is a symbolic link to " + target + ", which is not a regular file"};
    return {};
}

} // namespace

AtomicFile::Result AtomicFile::write(const std::string& path, const void* data, std::size_t size)
{
    std::string target;
    if (Result link = resolveTarget(path, target); !link)
        return link;

    std::string temp;
    const int fd = createTemporary(target, temp);
    if (fd < 0)
        return failure(errno, "can not create a file beside " + target);

    const FileCalls& calls = FileCalls::current();
    int error = 0;
    // Doubles as the failure flag: once set, later steps are skipped and the first error is the
    // one reported.
    const char* step = nullptr;
    if (!writeAll(fd, static_cast<const unsigned char*>(data), size)) {
        error = errno;
        step = "can not write ";
    } else if (calls.fsync(fd) != 0) {
        error = errno;
        step = "can not write ";
    }
    // Closed whatever happened before, but its error counts only if nothing failed earlier.
    if (::close(fd) != 0 && !step) {
        error = errno;
        step = "can not write ";
    }
    if (!step && calls.rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
        step = "can not replace ";
    }
    if (step) {
        ::unlink(temp.c_str());
        return failure(error, step + target);
    }
    syncDirectory(parentDirectory(target));
    return {};
}

bool AtomicFile::makeDirectories(const std::string& dir)
{
    if (dir.empty())
        return false;
    std::string partial;
    std::size_t start = 0;
    // "a/b" makes "a", then "a/b". A leading slash yields an empty part, which is skipped.
    while (start <= dir.size()) {
        auto slash = dir.find('/', start);
        if (slash == std::string::npos)
            slash = dir.size();
        partial = dir.substr(0, slash);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        start = slash + 1;
    }
    // EEXIST may have meant a plain file, so the final check decides.
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A directory that can't be opened counts as nothing removed.
int AtomicFile::removeStaleTemporaries(const std::string& path)
{
    const std::string dir = parentDirectory(path);
    const std::string base = baseName(path);
    DIR* listing = ::opendir(dir.c_str());
    if (!listing)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isTemporaryOf(name, base))
            continue;
        const std::string full = dir + "/" + name;
        struct stat st {};
        // Only regular files go, and only successful removals are counted.
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0)
            ++removed;
    }
    ::closedir(listing);
    return removed;
}
