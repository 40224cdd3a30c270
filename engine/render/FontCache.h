#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open TrueType fonts, one per (file, pixel size), kept for the life of the process.
class FontCache {
public:
    static FontCache& shared();
    // Null when the font cannot be read (logged the first time only). A name without an
    // extension means the ".ttf" file of that name.
    TTF_Font* font(const std::string& file, int pixelSize);
    std::size_t size() const { return fonts_.size(); }

private:
    FontCache() = default;
    struct Entry {
        std::vector<std::uint8_t> bytes;  // SDL_ttf reads the face from here for as long as it is open
        TTF_Font* font = nullptr;
    };
    std::map<std::pair<std::string, int>, Entry> fonts_;
    bool initialised_ = false;
};

} // namespace engine
