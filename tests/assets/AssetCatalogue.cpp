/*
 * Reads what the asset tests compare: the manifest, atlas descriptions, PNG headers and the asset
 * names quoted in C++ sources. The two text formats are read line by line as words, with #
 * starting a comment line. The manifest reader passes over lines it does not know, while the atlas
 * reader rejects the whole file. Failure to read is reported as nullopt, except in the source
 * scan, which returns an empty list for a missing folder.
 */
#include "AssetCatalogue.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

std::optional<AssetCatalogue> AssetCatalogue::load(const fs::path& manifest)
{
    std::ifstream in(manifest);
    if (!in)
        return std::nullopt;
    AssetCatalogue c;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, name;
        // Skips blank lines, comments and lines with a kind but no name.
        if (!(words >> kind >> name) || kind[0] == '#')
            continue;
        if (kind == "image") {
            ImageEntry e;
            std::string flag;
            // A missing flag leaves the string empty, so the image counts as not localised;
            // missing numbers leave a size of zero.
            words >> e.width >> e.height >> flag;
            e.localised = flag == "cn";
            c.images[name] = e;
        } else if (kind == "family") {
            Family f{name};
            words >> f.first >> f.last;
            c.families.push_back(f);
        } else if (kind == "sound") {
            c.sounds.insert(name);
        } else if (kind == "font") {
            c.fonts.insert(name);
        } else if (kind == "particle") {
            c.particles.insert(name);
        } else if (kind == "atlas") {
            c.atlases.insert(name);
        }
    }
    return c;
}

bool AssetCatalogue::has(const std::string& name) const
{
    // Families and atlases are not searched, so a "%d" pattern has to go through family() instead.
    return images.count(name) || sounds.count(name) || fonts.count(name) || particles.count(name);
}

// Compares the unexpanded pattern. The pointer leads into this catalogue's own list and is valid
// as long as that list is unchanged.
const Family* AssetCatalogue::family(const std::string& pattern) const
{
    for (const Family& f : families)
        if (f.pattern == pattern)
            return &f;
    return nullptr;
}

std::optional<PixelSize> pngSize(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Enough for the 8 byte signature, the first chunk's length and type, and the width and height
    // at offsets 16 and 20. A shorter file fails the read.
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h))
        return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return std::nullopt;
    // PNG stores numbers high byte first: bytes 0, 0, 1, 44 give 256 + 44 = 300.
    auto be32 = [&](int at) { return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]); };
    return PixelSize{be32(16), be32(20)};
}

std::optional<AtlasDescription> readAtlas(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    AtlasDescription d;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, name;
        if (!(words >> kind) || kind[0] == '#')
            continue;
        if (kind == "size") {
            if (!(words >> d.size.width >> d.size.height))
                return std::nullopt;
        } else if (AtlasFrame f; kind == "frame" && words >> name >> f.x >> f.y >> f.width >> f.height) {
            d.frames[name] = f;
        } else {
            // Reached by an unknown kind and also by a frame line with a missing or unreadable
            // number.
            return std::nullopt;
        }
    }
    return d;
}

std::string expand(const std::string& pattern, int n)
{
    std::string out = pattern;
    // "tree%d.png" with 3 becomes "tree3.png". The pattern must contain "%d"; without it replace()
    // throws out_of_range.
    out.replace(out.find("%d"), 2, std::to_string(n));
    return out;
}

std::vector<SourceLiteral> assetLiterals(const fs::path& root)
{
    // A whole literal that is a plain asset name, optionally with one %d; partial names
    // such as "-cn.png" or "%s-cn.png" are pieces of name building, not assets.
    static const std::regex literal(R"re("([A-Za-z0-9_]+(?:%d[A-Za-z0-9_]*)?\.(?:png|mp3|ttf|plist))")re");
    static const std::regex localised(R"re(localeImage\s*\(\s*"([^"]+)")re");
    std::vector<SourceLiteral> found;
    // The directory iterator would throw on a missing folder.
    if (!fs::exists(root))
        return found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            // Names passed to localeImage on this line. Matching is per line, so a call whose
            // string stands on the next line is not marked as localised.
            std::set<std::string> viaLocale;
            for (std::sregex_iterator m(line.begin(), line.end(), localised), end; m != end; ++m)
                viaLocale.insert((*m)[1]);
            for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m) {
                const std::string name = (*m)[1];
                found.push_back({name, entry.path().string() + ":" + std::to_string(n), viaLocale.count(name) > 0});
            }
        }
    }
    return found;
}
