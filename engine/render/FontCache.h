#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphSheet;

// Open TrueType fonts, one per (file, pixel size), and the glyph sheet of each, kept for the
// life of the process: a font size that comes back (a new screen, the next run's overlay)
// finds its glyphs and letter pairs already measured.
class FontCache {
public:
    static FontCache& shared();
    // Null when the font cannot be read (logged the first time only). A name without an
    // extension means the ".ttf" file of that name.
    TTF_Font* font(const std::string& file, int pixelSize);
    // The font's glyph sheet, made on first use with the characters of numbers and their
    // letter pairs already measured, so a counter never measures while it runs. Null when
    // the font cannot be read or the sheet has no texture.
    GlyphSheet* sheet(const std::string& file, int pixelSize);
    std::size_t size() const { return fonts_.size(); }

private:
    FontCache();
    ~FontCache();
    struct Entry {
        std::vector<std::uint8_t> bytes;  // SDL_ttf reads the face from here for as long as it is open
        TTF_Font* font = nullptr;
        std::unique_ptr<GlyphSheet> sheet;
        bool sheetTried = false;
    };
    Entry& entry(const std::string& file, int pixelSize);
    std::map<std::pair<std::string, int>, Entry> fonts_;
    bool initialised_ = false;
};

} // namespace engine
