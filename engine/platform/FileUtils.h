#pragma once

#include "engine/platform/FileSource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Platform;

// Finds assets by plain file name under the asset root:
//   *.png             hd/ at content scale 2, sd/ otherwise; then the other set; then the root
//   *.mp3 *.wav *.ogg audio/
//   *.ttf *.ttc *.otf fonts/
//   *.plist           particles/
//   anything else     the root
// Names come from code, but the resolver stays a resolver: a name holding '/' or ".." is
// refused rather than turned into a path.
class FileUtils {
public:
    static FileUtils& shared();

    // An explicit root wins; otherwise the platform handed down says, otherwise "assets".
    void setAssetRoot(const std::string& root) { assetRoot_ = root; }
    void setPlatform(const Platform* platform) { platform_ = platform; }
    // Content scale 2 picks the high-resolution image set.
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    float contentScaleFactor() const { return contentScale_; }
    void clearAssetRoot() { assetRoot_.clear(); }
    // Where asset files are read from; null means the disk. An empty asset root then names
    // the source's own root.
    void setFileSource(const FileSource* source) { source_ = source ? source : &DiskFiles::shared(); }
    std::string assetRoot() const;

    struct Resolved {
        std::string path;   // empty when not found or refused
        float scale = 1.0f; // pixels per point of the image set the file came from
    };
    Resolved resolve(const std::string& name) const;
    std::string fullPathForName(const std::string& name) const { return resolve(name).path; }
    bool exists(const std::string& name) const { return !resolve(name).path.empty(); }

    // The whole file, or empty after the log line "can not open file <name>".
    std::vector<std::uint8_t> readFile(const std::string& name) const;
    // An asset by the path resolve() found, and its size (-1 when there is no such file).
    std::vector<std::uint8_t> readResolved(const std::string& path) const { return source_->read(path); }
    long long resolvedSize(const std::string& path) const { return source_->fileSize(path); }
    // The same for a path outside the asset tree (the save file, a screenshot check).
    static std::vector<std::uint8_t> readPath(const std::string& path);

    static bool isPlainName(const std::string& name);

private:
    FileUtils() = default;
    std::string assetRoot_;
    const Platform* platform_ = nullptr;
    float contentScale_ = 1.0f;
    const FileSource* source_ = &DiskFiles::shared();
};

} // namespace engine
