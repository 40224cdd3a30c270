#pragma once

#include <sys/types.h>

// The system calls the save path makes, in one table so that a test can make any of them
// fail the way a full disk or an unreadable file would, even when the tests run as root.
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buffer, size_t size);
    ssize_t (*write)(int fd, const void* buffer, size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);

    // The table in use; real calls unless a test swapped some.
    static FileCalls& current();
    static const FileCalls& real();
};
