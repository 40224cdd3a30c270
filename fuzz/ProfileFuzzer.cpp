// Feeds arbitrary bytes to the profile reader. In memory, for nearly every input: what is
// read must satisfy every rule of progress, and what is written back must read as sound and
// the same. Now and then the same bytes go through the whole load from a file that fails to
// open or to read part way, and a failure must keep the start values and turn saving off.
#include "state/FileCalls.h"
#include "state/GameState.h"
#include "state/ProfileCodec.h"
#include "state/ProfileRules.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Nothing can be created under it: a load that keeps a damaged file aside must fail to
// and turn saving off instead.
constexpr const char* kProfilePath = "/nonexistent-cragtrek-fuzz/profiledata";
constexpr int kOpenErrors[] = {ENOENT, EACCES, EIO, EMFILE, ENFILE, ENOTDIR, ELOOP, EISDIR, ENAMETOOLONG, EPERM};

struct FileScenario {
    int openError = 0; // the open fails with it, or opens the input when 0
    int readError = 0; // a read fails with it once this many bytes are read
    std::size_t readLimit = 0;
    int fd = -1;
    std::size_t readSoFar = 0;
} g_file;

void require(bool ok)
{
    if (!ok)
        std::abort();
}

bool sameProgress(const GameState& a, const GameState& b)
{
    return a.scores == b.scores && a.wheelIndex == b.wheelIndex && a.truckIndex == b.truckIndex &&
           a.products == b.products && a.coins == b.coins;
}

bool hasStartValues(const GameState& s)
{
    GameState start("");
    return sameProgress(s, start);
}

void checkInMemory(const std::uint8_t* data, std::size_t size)
{
    GameState read("");
    const ProfileCodec::Reading reading = ProfileCodec::decode(data, size, read);
    require(ProfileRules::holds(read));
    require((reading.condition == ProfileCodec::Condition::Sound) == (*reading.problem == '\0'));

    std::uint8_t stored[ProfileCodec::kStoredSize];
    ProfileCodec::encode(read, stored);
    GameState reread("");
    require(ProfileCodec::decode(stored, sizeof stored, reread).condition == ProfileCodec::Condition::Sound);
    require(sameProgress(read, reread));
}

void checkFromFile(const std::uint8_t* data, std::size_t size)
{
    // The scenario comes from the input's first bytes; the whole input is the file.
    const std::uint8_t choice = size > 1 ? data[1] : 0;
    g_file = {};
    if (choice & 1)
        g_file.openError = kOpenErrors[(choice >> 1) % (sizeof kOpenErrors / sizeof kOpenErrors[0])];
    else if (choice & 2) {
        g_file.readError = EIO;
        g_file.readLimit = size > 2 ? data[2] * 4u : 0;
    }
    if (!g_file.openError) {
        g_file.fd = ::memfd_create("profiledata", MFD_CLOEXEC);
        require(g_file.fd >= 0 && (size == 0 || ::write(g_file.fd, data, size) == static_cast<ssize_t>(size)));
    }

    FileCalls& calls = FileCalls::current();
    calls.open = [](const char* path, int flags, mode_t mode) -> int {
        if ((flags & O_ACCMODE) != O_RDONLY)
            return FileCalls::real().open(path, flags, mode);
        if (std::strcmp(path, kProfilePath) != 0)
            return errno = ENOENT, -1;
        if (g_file.openError)
            return errno = g_file.openError, -1;
        ::lseek(g_file.fd, 0, SEEK_SET);
        return ::dup(g_file.fd);
    };
    calls.read = [](int fd, void* buffer, size_t n) -> ssize_t {
        if (g_file.readError && g_file.readSoFar + n > g_file.readLimit)
            return errno = g_file.readError, -1;
        const ssize_t got = ::read(fd, buffer, n);
        if (got > 0)
            g_file.readSoFar += static_cast<std::size_t>(got);
        return got;
    };

    GameState state(kProfilePath);
    state.readData();
    FileCalls::current() = FileCalls::real();
    if (g_file.fd >= 0)
        ::close(g_file.fd);

    const bool failedOpen = g_file.openError && g_file.openError != ENOENT;
    const bool failedRead = g_file.readError && g_file.readLimit < std::min(size, ProfileCodec::kStoredSize);
    require(ProfileRules::holds(state));
    if (failedOpen || failedRead) {
        require(state.savingOff());
        require(hasStartValues(state));
    } else if (g_file.openError == ENOENT) {
        require(!state.savingOff() && hasStartValues(state));
    } else {
        GameState expected("");
        const bool sound = ProfileCodec::decode(data, size, expected).condition == ProfileCodec::Condition::Sound;
        require(sameProgress(state, expected));
        // A damaged file can not be kept aside here, so nothing may be saved over it.
        require(state.savingOff() == !sound);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkInMemory(data, size);
    if (size > 0 && data[0] % 16 == 0)
        checkFromFile(data, size);
    return 0;
}
