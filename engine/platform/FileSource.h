#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Where asset files are read from: the disk on the desktop, the application package's
// asset manager on Android. Paths are the asset resolver's, relative to the source's root
// when that is what the source has.
class FileSource {
public:
    virtual ~FileSource() = default;
    // Bytes in the file; -1 when path names no readable file.
    virtual long long fileSize(const std::string& path) const = 0;
    bool isFile(const std::string& path) const { return fileSize(path) >= 0; }
    // The whole file; empty when it cannot be read.
    virtual std::vector<std::uint8_t> read(const std::string& path) const = 0;
};

// Files on the disk, by ordinary path.
class DiskFiles final : public FileSource {
public:
    static const DiskFiles& shared();
    long long fileSize(const std::string& path) const override;
    std::vector<std::uint8_t> read(const std::string& path) const override;
};

} // namespace engine
