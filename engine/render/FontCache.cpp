#include "engine/render/FontCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL_ttf.h>

namespace engine {

FontCache& FontCache::shared()
{
    // Never destroyed: closing fonts after SDL_ttf has shut down at exit would crash.
    static FontCache* instance = new FontCache();
    return *instance;
}

TTF_Font* FontCache::font(const std::string& file, int pixelSize)
{
    const std::string name = file.find('.') == std::string::npos ? file + ".ttf" : file;
    const auto key = std::make_pair(name, pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end())
        return it->second.font;

    if (!initialised_) {
        if (TTF_Init() != 0) {
            logLine("can not start the font renderer: %s", TTF_GetError());
            return nullptr;
        }
        initialised_ = true;
    }
    // A font that fails is remembered as null, so a label updated every frame logs once.
    Entry entry;
    entry.bytes = FileUtils::shared().readFile(name);
    if (!entry.bytes.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(entry.bytes.data(), static_cast<int>(entry.bytes.size()));
        entry.font = TTF_OpenFontRW(rw, 1, pixelSize);
        if (!entry.font)
            logLine("can not open font %s: %s", name.c_str(), TTF_GetError());
    }
    // The map node keeps the byte buffer where it is, so the font's pointer into it stays valid.
    return fonts_.emplace(key, std::move(entry)).first->second.font;
}

} // namespace engine
