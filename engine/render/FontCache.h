#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GlyphSheet;
class TrueTypeFont;

// Open TrueType fonts, one per (file, pixel size), and the glyph sheet of each, kept for the
// life of the process: a font size that comes back (a new screen, the next run's overlay)
// finds its glyphs already drawn.
class FontCache {
public:
    static FontCache& shared();
    // Null when the font cannot be read (logged the first time only). A name without an
    // extension means the ".ttf" file of that name.
    TrueTypeFont* font(const std::string& file, int pixelSize);
    // The font's glyph sheet, made on first use with the characters of numbers already on
    // it, so a counter never draws a glyph while it runs. Null when the font cannot be read
    // or the sheet has no texture.
    GlyphSheet* sheet(const std::string& file, int pixelSize);
    std::size_t size() const { return fonts_.size(); }
    // Characters a font lacks are drawn from this one (read only when first needed), as a
    // Latin face borrows the glyphs of a CJK one. Empty for none. Holds for the fonts opened
    // afterwards.
    void setFallback(const std::string& file);

private:
    FontCache();
    ~FontCache();
    struct Entry {
        Entry();
        Entry(Entry&&) noexcept;
        ~Entry();
        std::unique_ptr<TrueTypeFont> font;
        std::unique_ptr<GlyphSheet> sheet;
        bool sheetTried = false;
    };
    Entry& entry(const std::string& file, int pixelSize);
    std::map<std::pair<std::string, int>, Entry> fonts_;
    // Each file is read once, whatever sizes it is opened at; null for one that can not be.
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> files_;
    std::string fallback_;
};

} // namespace engine
