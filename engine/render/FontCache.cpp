/*
 * Keeps opened fonts and their glyph sheets in maps, and both font() and sheet() go through
 * entry(), which opens whatever is missing. The bytes of a file are shared by its sizes, while
 * each pair of name and size has an Entry of its own. Entries are not removed, and a map does not
 * move its nodes, so the pointers handed out stay good while further fonts are added.
 */
#include "engine/render/FontCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GlyphSheet.h"
#include "engine/render/TrueTypeFont.h"

namespace engine {

namespace {

// What clocks, scores and counters are written with.

std::string fileName(const std::string& file) { return file.find('.') == std::string::npos ? file + ".ttf" : file; }

} // namespace

FontCache::Entry::Entry() = default;
FontCache::Entry::Entry(Entry&&) noexcept = default;
FontCache::Entry::~Entry() = default;

FontCache::FontCache() = default;
FontCache::~FontCache() = default;

FontCache& FontCache::shared()
{
    // Never destroyed: sheets hold textures, which must not outlive the GL context at exit.
    static FontCache* instance = new FontCache();
    return *instance;
}

TrueTypeFont* FontCache::font(const std::string& file, int pixelSize) { return entry(file, pixelSize).font.get(); }

GlyphSheet* FontCache::sheet(const std::string& file, int pixelSize)
{
    Entry& e = entry(file, pixelSize);
    if (!e.sheetTried && e.font) {
        // Marked before the attempt, so that a sheet that could not be made is not tried again on
        // each call.
        e.sheetTried = true;
        e.sheet = GlyphSheet::create(*e.font, fileName(file), pixelSize);
        if (e.sheet)
            e.sheet->warmUp(GlyphSheet::kNumberCharacters);
    }
    return e.sheet.get();
}

FontCache::Entry& FontCache::entry(const std::string& file, int pixelSize)
{
    // The full name is the key, so "a" and "a.ttf" share one entry.
    const std::string name = fileName(file);
    const auto key = std::make_pair(name, pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end())
        return it->second;

    // A font that fails is remembered as null, so a label updated every frame logs once.
    Entry entry;
    auto known = files_.find(name);
    if (known == files_.end()) {
        std::vector<std::uint8_t> bytes = FileUtils::shared().readFile(name);
        known = files_
                    .emplace(name, bytes.empty() ? nullptr
                                                 : std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)))
                    .first;
    }
    if (known->second) {
        entry.font = TrueTypeFont::open(known->second, pixelSize);
        if (!entry.font)
            logLine("can not open font %s: not a font", name.c_str());
    }
    // The fallback font gets no fallback here, or it would ask itself for a glyph it lacks.
    if (entry.font && !fallback_.empty() && name != fallback_) {
        const std::string fallback = fallback_;
        entry.font->setFallback([this, fallback, pixelSize] { return font(fallback, pixelSize); });
    }
    return fonts_.emplace(key, std::move(entry)).first->second;
}

// The name is completed as in entry(), which compares the two. An empty one stays empty, since
// ".ttf" would count as a fallback.
void FontCache::setFallback(const std::string& file) { fallback_ = file.empty() ? file : fileName(file); }

} // namespace engine
