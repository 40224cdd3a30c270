/*
 * Expands the manifest into file paths below the asset folder, tests each for presence and
 * plausible content, and words the findings for the player. Problems are collected instead of
 * stopping at the first, so one run shows the whole extent; only a manifest that can not be opened
 * ends the check early. File system errors are taken as error codes, so a bad file becomes an
 * entry in the report.
 */
#include "AssetCheck.h"

#include "AssetRoot.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kListedProblems = 12;
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The files one manifest line stands for. Image sets, atlases and the other kinds live in
// the folders FileUtils reads them from.
void filesOfLine(const std::string& line, std::vector<std::string>& files, bool& malformed)
{
    std::istringstream in(line);
    std::string kind, name;
    in >> kind >> name;
    // Blank lines and # comments add nothing and do not count as malformed.
    if (kind.empty() || kind[0] == '#')
        return;
    // A kind without a name spoils the manifest's standing, but the lines after it are still read.
    if (name.empty()) {
        malformed = true;
        return;
    }
    if (kind == "image") {
        // Width and height are read only to reach the fourth word. "image rock.png 64 32 cn" gives
        // sd/rock.png, sd/rock-cn.png and the same pair under hd/; the length test keeps the cut
        // of four characters within the name.
        std::string width, height, localised;
        in >> width >> height >> localised;
        const bool cn = localised == "cn";
        for (const char* set : {"sd/", "hd/"}) {
            files.push_back(set + name);
            if (cn && name.size() > 4)
                files.push_back(set + name.substr(0, name.size() - 4) + "-cn.png");
        }
    } else if (kind == "atlas") {
        for (const char* set : {"sd/", "hd/"}) {
            files.push_back(set + name + ".png");
            files.push_back(set + name + ".atlas");
        }
    } else if (kind == "sound") {
        files.push_back("audio/" + name);
    } else if (kind == "font") {
        files.push_back("fonts/" + name);
    } else if (kind == "particle") {
        files.push_back("particles/" + name);
    }
    // A family's members are listed as images of their own.
}

// Empty when the file is sound, else why it is not.
std::string damage(const fs::path& file)
{
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec)
        return ec.message();
    if (size == 0)
        return "empty";
    // Other kinds of file have no signature tested here: being non-empty is enough.
    if (file.extension() != ".png")
        return {};
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, kPngSignature.size()> head{};
    // A read of eight bytes fails on a five-byte file, which is called "not a PNG"; a failure on a
    // longer file is a reading error.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
        return size < head.size() ? "not a PNG" : "can not be read";
    return head == kPngSignature ? std::string() : "not a PNG";
}

} // namespace

AssetProblems checkAssets(const std::string& root)
{
    AssetProblems problems;
    std::ifstream manifest(fs::path(root) / kAssetManifest);
    if (!manifest) {
        problems.missing.push_back(kAssetManifest);
        return problems;
    }
    std::vector<std::string> files;
    bool malformed = false;
    for (std::string line; std::getline(manifest, line);)
        filesOfLine(line, files, malformed);
    // An empty list counts as damage too, or a manifest of nothing but comments would pass with no
    // file checked.
    if (malformed || files.empty())
        problems.damaged.push_back(std::string(kAssetManifest) + " (not a list of assets)");
    for (const std::string& name : files) {
        const fs::path file = fs::path(root) / name;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            problems.missing.push_back(name);
        else if (const std::string why = damage(file); !why.empty())
            problems.damaged.push_back(name + " (" + why + ")");
    }
    return problems;
}

std::string describeAssetProblems(const AssetRootSearch& search, const AssetProblems& problems)
{
    std::string text = "cragtrek: the game's data in " + search.root +
                       " is incomplete: " + std::to_string(problems.missing.size()) + " missing, " +
                       std::to_string(problems.damaged.size()) + " damaged\n";
    // The counter runs on past the limit, so the rest can be told: 15 problems print 12 lines and
    // "and 3 more". Missing files come first and may use up all the lines.
    std::size_t listed = 0;
    for (const auto& [label, names] :
         {std::pair{"missing", &problems.missing}, std::pair{"damaged", &problems.damaged}})
        for (const std::string& name : *names)
            if (listed++ < kListedProblems)
                text += std::string("  ") + label + ": " + name + "\n";
    if (listed > kListedProblems)
        text += "  ... and " + std::to_string(listed - kListedProblems) + " more\n";
    // With a single folder tried, the first line has already named it.
    if (search.lookedIn.size() > 1) {
        text += "Looked in:";
        for (const std::string& dir : search.lookedIn)
            text += " " + dir;
        text += "\n";
    }
    text += "Reinstall the game, or give the folder that holds its data with --asset-dir.\n";
    return text;
}
