#pragma once

#include "state/AtomicFile.h"
#include "state/ProfileCodec.h"

#include <cstdint>
#include <string>

// The profile's files on disk: the profile itself, the copy of the last good one beside it,
// and damaged files kept aside. Reading never blocks and takes nothing but a regular file.
namespace ProfileStore {

struct ReadResult {
    enum class Kind { Missing, Read, Failed } kind = Kind::Missing;
    // The file's first bytes (all that any layout uses) and its whole size.
    std::uint8_t bytes[ProfileCodec::kStoredSize] = {};
    std::size_t size = 0;
    // The system's reason when the file exists but could not be read.
    std::string reason;
};

ReadResult read(const std::string& path);
std::string backupPath(const std::string& path);
// Keeps the file at path (its target, for a link) under a dated name beside path, so that
// the next save can not overwrite it; the name kept, or empty (with reason) on failure.
std::string keepAside(const std::string& path, const ReadResult& read, std::string& reason);
void removeStaleTemporaries(const std::string& path);

} // namespace ProfileStore
