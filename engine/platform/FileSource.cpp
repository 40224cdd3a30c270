/*
 * Reads regular files from the disk in binary through one shared object that holds no state.
 */
#include "engine/platform/FileSource.h"

#include <cstdio>
#include <sys/stat.h>

namespace engine {

const DiskFiles& DiskFiles::shared()
{
    static const DiskFiles files;
    return files;
}

long long DiskFiles::fileSize(const std::string& path) const
{
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes; a folder gives -1, which
    // makes isFile false for it.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<long long>(st.st_size);
}

std::vector<std::uint8_t> DiskFiles::read(const std::string& path) const
{
    std::vector<std::uint8_t> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    std::uint8_t buffer[16384];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    return bytes;
}

} // namespace engine
