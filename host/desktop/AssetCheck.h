#pragma once

#include <string>
#include <vector>

struct AssetRootSearch;

// The generator's list of every file the game loads, at the top of the asset folder.
inline constexpr const char* kAssetManifest = "manifest.txt";

// What an asset folder lacks: files the manifest names that are not there, and files that
// are there but cannot be what they claim (empty, unreadable, a PNG without a PNG header).
struct AssetProblems {
    std::vector<std::string> missing; // paths below the asset folder
    std::vector<std::string> damaged; // "path (why)"
    bool ok() const { return missing.empty() && damaged.empty(); }
};

AssetProblems checkAssets(const std::string& root);

// The lines that tell the player which folder was read, what is wrong in it and what to do.
std::string describeAssetProblems(const AssetRootSearch& search, const AssetProblems& problems);
