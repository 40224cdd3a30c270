#include "engine/platform/android/double/AndroidDouble.h"

#include "engine/platform/FileSource.h"
#include "engine/platform/android/AndroidLog.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

struct AAssetManager {
    std::string root;
};

struct AAsset {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

namespace engine {

AAssetManager* assetManagerOver(const std::string& root)
{
    // Kept for the process, as a package's asset manager is.
    static std::map<std::string, std::unique_ptr<AAssetManager>> managers;
    auto& manager = managers[root];
    if (!manager)
        manager = std::make_unique<AAssetManager>(AAssetManager{root});
    return manager.get();
}

} // namespace engine

extern "C" {

// The package of a desktop run is the asset folder it is pointed at.
AAssetManager* AAssetManager_fromJava(JNIEnv*, jobject)
{
    const char* dir = std::getenv("CRAGTREK_ASSET_DIR");
    return engine::assetManagerOver(dir && *dir ? dir : "assets");
}

AAsset* AAssetManager_open(AAssetManager* manager, const char* filename, int)
{
    // Like a package, the double has no absolute paths and no way up.
    if (!manager || !filename || filename[0] == '/' || std::strstr(filename, ".."))
        return nullptr;
    const std::string path = manager->root + "/" + filename;
    const engine::DiskFiles& disk = engine::DiskFiles::shared();
    if (!disk.isFile(path))
        return nullptr;
    auto* asset = new AAsset();
    asset->bytes = disk.read(path);
    return asset;
}

int AAsset_read(AAsset* asset, void* buffer, size_t count)
{
    const std::size_t n = std::min(count, asset->bytes.size() - asset->position);
    std::memcpy(buffer, asset->bytes.data() + asset->position, n);
    asset->position += n;
    return static_cast<int>(n);
}

off64_t AAsset_getLength64(AAsset* asset) { return static_cast<off64_t>(asset->bytes.size()); }

void AAsset_close(AAsset* asset) { delete asset; }

int __android_log_write(int, const char* tag, const char* text) { return std::fprintf(stderr, "%s: %s\n", tag, text); }

} // extern "C"
