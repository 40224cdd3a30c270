#pragma once

#include <cstddef>
#include <string>

// Replaces a file so that a crash or a full disk at any moment leaves either the old
// contents or the new ones, never a truncated mix: the data goes to a temporary file
// beside the target, is synced, and is renamed over it.
class AtomicFile {
public:
    struct Result {
        int error = 0;      // errno of the step that failed; 0 on success
        std::string reason; // for the log and the player, empty on success

        bool ok() const { return error == 0; }
        explicit operator bool() const { return ok(); }
    };

    // A symbolic link at path is kept: its target's content is replaced (the temporary
    // file then sits beside the target). On failure the old file is untouched and no
    // temporary is left.
    static Result write(const std::string& path, const void* data, std::size_t size);
    // mkdir -p. True when the directory exists afterwards.
    static bool makeDirectories(const std::string& dir);
    // Removes what writes to path left behind when the process died mid-way; returns how
    // many. Only safe while no other process writes to path.
    static int removeStaleTemporaries(const std::string& path);
};
