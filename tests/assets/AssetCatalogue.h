#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The generator's table of every asset (assets/manifest.txt), and what the sources ask for.
struct ImageEntry {
    int width = 0;
    int height = 0;
    bool localised = false; // carries words: NAME-cn.png exists too
};

struct Family {
    std::string pattern; // "tree%d.png"
    int first = 0;
    int last = 0;
};

struct AssetCatalogue {
    std::map<std::string, ImageEntry> images;
    std::vector<Family> families;
    std::set<std::string> sounds, fonts, particles;
    std::set<std::string> atlases; // NAME: NAME.png and NAME.atlas in each image set

    static std::optional<AssetCatalogue> load(const std::filesystem::path& manifest);
    bool has(const std::string& name) const;
    const Family* family(const std::string& pattern) const;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Width and height from a PNG's header; nullopt when the file is not a PNG.
std::optional<PixelSize> pngSize(const std::filesystem::path& file);

struct AtlasFrame {
    int x = 0, y = 0, width = 0, height = 0;
};

// An atlas description: the sheet's pixel size and each frame's pixel rectangle; nullopt
// when the file is missing or a line does not read.
struct AtlasDescription {
    PixelSize size;
    std::map<std::string, AtlasFrame> frames;
};
std::optional<AtlasDescription> readAtlas(const std::filesystem::path& file);

// "%d" replaced by n.
std::string expand(const std::string& pattern, int n);

struct SourceLiteral {
    std::string name;       // "truck.png" or "tree%d.png"
    std::string where;      // file:line
    bool localised = false; // passed straight to localeImage
};

// String literals naming an asset (.png, .mp3, .ttf, .plist) in the C++ files under root.
std::vector<SourceLiteral> assetLiterals(const std::filesystem::path& root);
