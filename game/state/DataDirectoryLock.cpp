/*
 * Holds an exclusive flock for as long as the descriptor stays open.
 */
#include "state/DataDirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataDirectoryLock::State DataDirectoryLock::acquire(const std::string& dir)
{
    release();
    reason_.clear();
    const std::string path = dir + "/" + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A lock taken through a read-only descriptor is as good.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        reason_ = std::strerror(errno);
        return State::Unavailable;
    }
    // LOCK_NB answers at once instead of waiting for the other game to finish.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        // Saved because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return State::HeldElsewhere;
        reason_ = std::strerror(error);
        return State::Unavailable;
    }
    fd_ = fd;
    return State::Held;
}

// Closing the descriptor drops the lock; the file itself stays. Calling it with nothing held is
// harmless.
void DataDirectoryLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}
