/*
 * Turns the text description of an atlas into named rectangles of one texture. The image name is
 * resolved to a file, the description beside it is read and parsed, the texture is fetched and its
 * size compared, and only then do frames enter the map. Lookups are plain map searches. One
 * reference to each atlas texture is held until everything is removed at once.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

struct PixelFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

// A width of 0 means that no size line has been accepted yet; parse() relies on it to demand the
// size before the first frame.
struct Description {
    int width = 0, height = 0;
    std::vector<PixelFrame> frames;
};

// The 1-based number of the first bad line, or 0 when the whole text is sound.
int parse(const std::string& text, Description& out)
{
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string kind, rest;
        if (!(words >> kind) || kind[0] == '#')
            continue;
        if (kind == "size" && out.width == 0) {
            if (!(words >> out.width >> out.height) || (words >> rest) || out.width <= 0 || out.height <= 0)
                return number;
            continue;
        }
        PixelFrame f;
        // A second size line also lands here and fails, as its kind is not frame. The bounds
        // subtract instead of adding, so a huge x cannot overflow: in an image 256 wide, a frame
        // 64 wide may start at 192 at most.
        if (kind != "frame" || out.width == 0 || !(words >> f.name >> f.x >> f.y >> f.w >> f.h) || (words >> rest) ||
            !FileUtils::isPlainName(f.name) || f.x < 0 || f.y < 0 || f.w <= 0 || f.h <= 0 || f.x > out.width - f.w ||
            f.y > out.height - f.h)
            return number;
        out.frames.push_back(std::move(f));
    }
    return out.width == 0 ? 1 : 0;
}

// Cuts the last four characters, so the path has to end in an extension as long as .png.
std::string descriptionPath(const std::string& imagePath)
{
    return imagePath.substr(0, imagePath.size() - 4) + ".atlas";
}

} // namespace

SpriteFrameCache& SpriteFrameCache::shared()
{
    // Never destroyed, like the texture cache whose textures it holds.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return *instance;
}

bool SpriteFrameCache::addAtlas(const std::string& name)
{
    const std::string image = name + ".png";
    const std::string description = name + ".atlas";
    // The description is read from the folder the image resolves to, so both come from
    // one image set.
    const FileUtils::Resolved found = FileUtils::shared().resolve(image);
    const std::vector<std::uint8_t> bytes = found.path.empty()
                                                ? std::vector<std::uint8_t>()
                                                : FileUtils::shared().readResolved(descriptionPath(found.path));
    if (bytes.empty()) {
        logLine("can not open file %s", found.path.empty() ? image.c_str() : description.c_str());
        return false;
    }
    Description parsed;
    if (const int bad = parse(std::string(bytes.begin(), bytes.end()), parsed)) {
        logLine("bad atlas %s line %d", description.c_str(), bad);
        return false;
    }
    Texture2D* texture = TextureCache::shared().addImage(image);
    if (!texture)
        return false;
    if (texture->pixelsWide() != parsed.width || texture->pixelsHigh() != parsed.height) {
        logLine("atlas %s describes %dx%d pixels, its image has %dx%d", description.c_str(), parsed.width,
                parsed.height, texture->pixelsWide(), texture->pixelsHigh());
        return false;
    }

    // Loading an atlas again must not retain its texture twice, because removeAll() releases each
    // entry once.
    if (std::find(textures_.begin(), textures_.end(), texture) == textures_.end()) {
        texture->retain();
        textures_.push_back(texture);
    }
    // Descriptions count pixels while frames are in points: x = 128 at scale 2 becomes 64. A name
    // registered before is overwritten, so the latest atlas wins.
    const float scale = texture->scale();
    for (const PixelFrame& f : parsed.frames)
        frames_[f.name] = SpriteFrame{texture, Rect(static_cast<float>(f.x) / scale, static_cast<float>(f.y) / scale,
                                                    static_cast<float>(f.w) / scale, static_cast<float>(f.h) / scale)};
    return true;
}

// The pointer stays good while more atlases are added, since unordered_map does not move its
// elements, but removeAll() ends it.
const SpriteFrame* SpriteFrameCache::frame(const std::string& image) const
{
    const auto it = frames_.find(image);
    return it == frames_.end() ? nullptr : &it->second;
}

// Frames go first, so that none is left pointing at a texture already released.
void SpriteFrameCache::removeAll()
{
    frames_.clear();
    for (Texture2D* texture : textures_)
        texture->release();
    textures_.clear();
}

} // namespace engine
