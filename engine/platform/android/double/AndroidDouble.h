#pragma once

#include <string>

struct AAssetManager;

namespace engine {

// The desktop's stand-in for the few Android functions the engine calls (the asset
// manager's file reads and liblog's write), so that the Android file reader runs, and is
// tested, here. An asset manager is a folder on the disk.
AAssetManager* assetManagerOver(const std::string& root);

} // namespace engine
