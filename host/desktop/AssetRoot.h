#pragma once

#include <string>
#include <vector>

// Where the game's data is read from. A folder asked for on the command line is taken as
// it is; otherwise assets/ beside the executable (the build tree), then the data folder of
// the install prefix, reached from the executable so that a moved or unpacked install works.
struct AssetRootSearch {
    std::string root;                  // the folder to read from
    std::vector<std::string> lookedIn; // every folder tried, in order
};

AssetRootSearch findAssetRoot(const std::string& requested, const std::string& executableDir);
