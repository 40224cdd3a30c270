#include "engine/render/FontCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GlyphSheet.h"

#include <SDL_ttf.h>

namespace engine {

namespace {

// What clocks, scores and counters are written with.
constexpr std::u32string_view kNumberCharacters = U"0123456789 +-/";

std::string fileName(const std::string& file) { return file.find('.') == std::string::npos ? file + ".ttf" : file; }

} // namespace

FontCache::FontCache() = default;
FontCache::~FontCache() = default;

FontCache& FontCache::shared()
{
    // Never destroyed: closing fonts after SDL_ttf has shut down at exit would crash.
    static FontCache* instance = new FontCache();
    return *instance;
}

TTF_Font* FontCache::font(const std::string& file, int pixelSize) { return entry(file, pixelSize).font; }

GlyphSheet* FontCache::sheet(const std::string& file, int pixelSize)
{
    Entry& e = entry(file, pixelSize);
    if (!e.sheetTried && e.font) {
        e.sheetTried = true;
        e.sheet = GlyphSheet::create(e.font, fileName(file), pixelSize);
        if (e.sheet)
            e.sheet->warmUp(kNumberCharacters);
    }
    return e.sheet.get();
}

FontCache::Entry& FontCache::entry(const std::string& file, int pixelSize)
{
    const std::string name = fileName(file);
    const auto key = std::make_pair(name, pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end())
        return it->second;

    if (!initialised_) {
        if (TTF_Init() != 0) {
            logLine("can not start the font renderer: %s", TTF_GetError());
            static Entry none;
            return none;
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
    return fonts_.emplace(key, std::move(entry)).first->second;
}

} // namespace engine
