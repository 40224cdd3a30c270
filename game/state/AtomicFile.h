#pragma once

#include <cstddef>
#include <string>

// Replaces a file so that a crash or a full disk at any moment leaves either the old
// contents or the new ones, never a truncated mix: the data goes to a temporary file
// beside the target, is synced, and is renamed over it.
class AtomicFile {
public:
    // False when anything failed (a missing directory included); the old file is then
    // untouched and no temporary is left.
    static bool write(const std::string& path, const void* data, std::size_t size);
    // mkdir -p. True when the directory exists afterwards.
    static bool makeDirectories(const std::string& dir);
};
