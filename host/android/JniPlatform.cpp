#include "JniPlatform.h"

#include "JniHostBridge.h"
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

void JniPlatform::setFrameSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

std::string JniPlatform::deviceLanguage() const { return host_.language(); }

// A desktop JVM (the bridge's test) points these at its own folders; an Android build
// keeps its private data where it always has.
std::string JniPlatform::assetRoot() const
{
    const std::string dir = environment("CRAGTREK_ASSET_DIR");
    return dir.empty() ? "assets" : dir;
}

std::string JniPlatform::writableDirectory() const
{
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
