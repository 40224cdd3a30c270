// Feeds arbitrary bytes to the save-file reader as profiledata, saves what it read and
// reads that back: nothing may crash, and the second read must give the state saved.
#include "state/GameState.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string& profilePath()
{
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "cragtrek-fuzz-XXXXXX").string();
        const char* dir = ::mkdtemp(pattern.data());
        if (!dir)
            std::abort();
        static const std::string keep = dir;
        std::atexit([] { std::filesystem::remove_all(keep); });
        return keep + "/" + GameState::kFileName;
    }();
    return path;
}

bool sameProgress(const GameState& a, const GameState& b)
{
    return a.scores == b.scores && a.wheelIndex == b.wheelIndex && a.truckIndex == b.truckIndex &&
           a.products == b.products && a.coins == b.coins;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = profilePath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);

    GameState read(path);
    read.readData();
    read.saveData();
    if (std::filesystem::file_size(path) != GameState::kFileSize)
        std::abort();

    GameState reread(path);
    reread.readData();
    if (!sameProgress(read, reread))
        std::abort();
    return 0;
}
