#pragma once

#include "engine/platform/FileSource.h"

struct AAssetManager;

namespace engine {

// Asset files read from an Android application package through its asset manager; paths
// are relative to the package's assets folder ("sd/truck.png"). The manager belongs to the
// host and must outlive this.
class AssetManagerFiles final : public FileSource {
public:
    explicit AssetManagerFiles(AAssetManager* manager) : manager_(manager) {}
    long long fileSize(const std::string& path) const override;
    std::vector<std::uint8_t> read(const std::string& path) const override;

private:
    AAssetManager* manager_;
};

} // namespace engine
