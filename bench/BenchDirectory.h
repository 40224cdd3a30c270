#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace bench {

// A new folder of this run's own under the temporary directory, which other runs share: a
// fixed name there would be emptied by a second bench running beside this one, or held by
// another game's lock, which turns saving off.
inline std::filesystem::path privateDirectory(const char* name)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

} // namespace bench
