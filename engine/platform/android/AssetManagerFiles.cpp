#include "engine/platform/android/AssetManagerFiles.h"

#include <android/asset_manager.h>

namespace engine {

namespace {

// Closes the asset however the read ends.
struct OpenAsset {
    AAsset* asset;
    ~OpenAsset()
    {
        if (asset)
            AAsset_close(asset);
    }
};

} // namespace

long long AssetManagerFiles::fileSize(const std::string& path) const
{
    // Opening is how the asset manager tells a file from a folder or nothing; the data is
    // not read.
    const OpenAsset open{manager_ ? AAssetManager_open(manager_, path.c_str(), AASSET_MODE_UNKNOWN) : nullptr};
    return open.asset ? static_cast<long long>(AAsset_getLength64(open.asset)) : -1;
}

std::vector<std::uint8_t> AssetManagerFiles::read(const std::string& path) const
{
    std::vector<std::uint8_t> bytes;
    const OpenAsset open{manager_ ? AAssetManager_open(manager_, path.c_str(), AASSET_MODE_BUFFER) : nullptr};
    if (!open.asset)
        return bytes;
    const off64_t length = AAsset_getLength64(open.asset);
    if (length <= 0)
        return bytes;
    bytes.resize(static_cast<std::size_t>(length));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int n = AAsset_read(open.asset, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            // A short read is a broken package: half a file is no file.
            bytes.clear();
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

} // namespace engine
