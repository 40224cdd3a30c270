#include "JniPlatform.h"

#include "JniHostBridge.h"
#include "engine/platform/android/AssetManagerFiles.h"
#include "state/GameState.h"

#include <chrono>
#include <cstdlib>

#ifdef CRAGTREK_ANDROID_GLES
#include "engine/render/gles/GlesDevice.h"
#else
#include "engine/platform/headless/CountingDevice.h"
#endif

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

JniPlatform::JniPlatform(JniHostBridge& host) : host_(host)
{
#ifdef CRAGTREK_ANDROID_GLES
    device_ = std::make_unique<engine::GlesDevice>();
#else
    device_ = std::make_unique<engine::CountingDevice>();
#endif
}

JniPlatform::~JniPlatform() = default;

void JniPlatform::setAssetManager(AAssetManager* manager)
{
    assetFiles_ = manager ? std::make_unique<engine::AssetManagerFiles>(manager) : nullptr;
}

void JniPlatform::setFrameSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

std::string JniPlatform::deviceLanguage() const { return host_.language(); }

// Paths inside the package once the host has given its asset manager. Before that, and on
// a desktop JVM that gives none, a folder.
std::string JniPlatform::assetRoot() const
{
    if (assetFiles_)
        return "";
    const std::string dir = environment("CRAGTREK_ASSET_DIR");
    return dir.empty() ? "assets" : dir;
}

// The host's files folder; without one, Android's fixed folder of old, and on a desktop JVM
// (the bridge's test) a folder of its own.
std::string JniPlatform::writableDirectory() const
{
    if (!filesDirectory_.empty())
        return filesDirectory_;
#ifdef __ANDROID__
    return GameState::kAndroidDataDirectory;
#else
    const std::string dir = environment("CRAGTREK_DATA_DIR");
    if (!dir.empty())
        return dir;
    const std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty())
        return xdg + "/cragtrek";
    const std::string home = environment("HOME");
    return home.empty() ? "." : home + "/.local/share/cragtrek";
#endif
}

double JniPlatform::now() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
