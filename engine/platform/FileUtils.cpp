/*
 * Turns a plain asset name into a path by building candidates under the root and asking the file
 * source which one exists; readFile then reads through that same source. The root, content scale
 * and source are shared state looked up afresh on each call, so changing one takes effect at the
 * next lookup.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

#include <array>
#include <string_view>

namespace engine {

namespace {

struct Folder {
    std::string_view extension;
    std::string_view folder;
};

// Extensions must be lower case here, because endsWith folds only the name.
constexpr std::array<Folder, 7> kFolders{{
    {".mp3", "audio/"},
    {".wav", "audio/"},
    {".ogg", "audio/"},
    {".ttf", "fonts/"},
    {".ttc", "fonts/"},
    {".otf", "fonts/"},
    {".plist", "particles/"},
}};

bool endsWith(std::string_view s, std::string_view suffix)
{
    if (s.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

} // namespace

FileUtils& FileUtils::shared()
{
    static FileUtils instance;
    return instance;
}

std::string FileUtils::assetRoot() const
{
    if (!assetRoot_.empty())
        return assetRoot_;
    if (platform_)
        return platform_->assetRoot();
    return "assets";
}

bool FileUtils::isPlainName(const std::string& name)
{
    // A NUL is refused because it would cut the path short once passed on as a C string.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

FileUtils::Resolved FileUtils::resolve(const std::string& name) const
{
    if (!isPlainName(name))
        return {};
    std::string root = assetRoot();
    // An empty root gets no slash, so the path stays relative to the source's own root.
    if (!root.empty())
        root += '/';
    if (endsWith(name, ".png")) {
        const bool hd = contentScale_ >= 2.0f;
        // At scale 2 and root "assets", "a.png" is tried as assets/hd/a.png (2), assets/sd/a.png
        // (1), then assets/a.png (1). The scale returned belongs to the set that held the file,
        // not to the one asked for.
        const Resolved candidates[] = {
            {root + (hd ? "hd/" : "sd/") + name, hd ? 2.0f : 1.0f},
            {root + (hd ? "sd/" : "hd/") + name, hd ? 1.0f : 2.0f},
            {root + name, 1.0f},
        };
        for (const Resolved& c : candidates)
            if (source_->isFile(c.path))
                return c;
        return {};
    }
    std::string path = root + name;
    // Unlike images, these have no fallback: a .ttf missing from fonts/ is not looked for in the
    // root.
    for (const Folder& f : kFolders)
        if (endsWith(name, f.extension)) {
            path = root + std::string(f.folder) + name;
            break;
        }
    if (source_->isFile(path))
        return {path, 1.0f};
    return {};
}

std::vector<std::uint8_t> FileUtils::readFile(const std::string& name) const
{
    const Resolved found = resolve(name);
    std::vector<std::uint8_t> bytes;
    if (!found.path.empty())
        bytes = source_->read(found.path);
    // An empty file opens fine: saying it could not be opened sends the reader looking for
    // the wrong fault.
    if (bytes.empty() && !found.path.empty() && source_->fileSize(found.path) == 0)
        logLine("file %s is empty", name.c_str());
    else if (bytes.empty())
        logLine("can not open file %s", name.c_str());
    return bytes;
}

std::vector<std::uint8_t> FileUtils::readPath(const std::string& path) { return DiskFiles::shared().read(path); }

} // namespace engine
