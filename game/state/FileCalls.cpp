/*
 * Keeps a constant table of the real system calls beside a changeable copy, made on first use, so
 * swapped entries can be put back.
 */
#include "state/FileCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

int openFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int renameFile(const char* from, const char* to) { return std::rename(from, to); }

constexpr FileCalls kReal{openFile, ::read, ::write, ::fsync, renameFile};

} // namespace

FileCalls& FileCalls::current()
{
    static FileCalls calls = kReal;
    return calls;
}

const FileCalls& FileCalls::real() { return kReal; }
