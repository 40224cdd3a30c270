/*
 * Gives the tests a directory of their own that is gone when the object ends, and plain helpers to
 * read and write whole files in it. Profile words can be packed into bytes and picked out again,
 * lowest byte first.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cragtrek-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // A copy would remove the directory while the original still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::vector<std::uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian int32 words, as the profile file stores them.
inline std::vector<std::uint8_t> wordsToBytes(const std::vector<std::int32_t>& words)
{
    std::vector<std::uint8_t> bytes;
    for (std::int32_t w : words) {
        // Unsigned, so that shifting a negative word brings in zeros. 258 becomes 2, 1, 0, 0.
        const auto v = static_cast<std::uint32_t>(w);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    return bytes;
}

// Word 1 starts at byte 4. The index is not checked, so the caller has to make sure that four
// bytes are there.
inline std::int32_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t index)
{
    const std::size_t at = index * 4;
    return static_cast<std::int32_t>(std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                                     std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24);
}
