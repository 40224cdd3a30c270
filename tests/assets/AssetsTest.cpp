/*
 * Checks the asset tree against its manifest, the C++ sources and the physics sizes. Tests share
 * one catalogue, loaded on first use, and take their expected names and sizes from it. The sd
 * folder holds images at the manifest's size and hd the same at twice that, so many checks run on
 * both sets. ASSERT guards values that later lines dereference or index, while EXPECT lets a test
 * go on and report further mismatches.
 */
#include "AssetCatalogue.h"

#include "engine/fx/ParticleFile.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = CRAGTREK_ASSET_DIR;
const fs::path kSource = CRAGTREK_SOURCE_DIR;

const AssetCatalogue& catalogue()
{
    static const AssetCatalogue c = [] {
        auto loaded = AssetCatalogue::load(kAssets / "manifest.txt");
        // Without a manifest the catalogue is empty and tests that just loop over it have nothing
        // to check; ManifestListsEveryKind is the one that reports its absence.
        return loaded ? *loaded : AssetCatalogue{};
    }();
    return c;
}

// Drops the four characters of ".png": "stars.png" becomes "stars-cn.png".
std::string cnName(const std::string& name) { return name.substr(0, name.size() - 4) + "-cn.png"; }

// Every file an image entry stands for: both sets, and the Chinese variant where it has words.
std::vector<std::string> imageFiles(const std::string& name, const ImageEntry& e)
{
    std::vector<std::string> files{name};
    if (e.localised)
        files.push_back(cnName(name));
    return files;
}

std::string readText(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Owns one decoded picture and releases it with stb's own function; the unique_ptr makes it
// movable but not copyable. at() checks no bounds, so callers must keep x and y inside the
// picture.
struct Pixels {
    int width = 0, height = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> rgba{nullptr, stbi_image_free};
    const stbi_uc* at(int x, int y) const { return rgba.get() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

Pixels decode(const fs::path& file)
{
    Pixels p;
    int channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, which at() and samePixel() rely
    // on. A failed load leaves rgba null, and callers test for that.
    p.rgba.reset(stbi_load(file.c_str(), &p.width, &p.height, &channels, 4));
    return p;
}

// Compares all four bytes, so a colour difference counts even where both pixels are fully
// transparent.
bool samePixel(const stbi_uc* a, const stbi_uc* b) { return std::memcmp(a, b, 4) == 0; }

// Where a frame's edge is extruded into its padding: the nearest pixel of the frame.
const stbi_uc* edgePixel(const Pixels& sheet, const AtlasFrame& f, int x, int y)
{
    // Clamping picks the closest pixel inside the frame. For a frame at x 10 with width 4, column
    // 8 maps to 10 and column 15 to 13; corners clamp both ways.
    return sheet.at(std::clamp(x, f.x, f.x + f.width - 1), std::clamp(y, f.y, f.y + f.height - 1));
}

constexpr int kAtlasPadding = 2; // sd pixels around every frame

} // namespace

TEST(Assets, ManifestListsEveryKind)
{
    const AssetCatalogue& c = catalogue();
    ASSERT_FALSE(c.images.empty()) << "no manifest at " << kAssets / "manifest.txt";
    EXPECT_FALSE(c.sounds.empty());
    EXPECT_TRUE(c.fonts.count("Moire.ttf"));
    EXPECT_TRUE(c.particles.count("snow.plist"));
}

TEST(Assets, EveryImageIsInBothSetsAtTwiceTheSize)
{
    for (const auto& [name, entry] : catalogue().images)
        for (const std::string& file : imageFiles(name, entry)) {
            const auto sd = pngSize(kAssets / "sd" / file);
            const auto hd = pngSize(kAssets / "hd" / file);
            ASSERT_TRUE(sd) << "sd/" << file << " missing or not a PNG";
            ASSERT_TRUE(hd) << "hd/" << file << " missing or not a PNG";
            // A -cn picture is checked against the same entry, so it must have exactly the size of
            // its plain picture.
            EXPECT_EQ(*sd, (PixelSize{entry.width, entry.height})) << "sd/" << file;
            EXPECT_EQ(*hd, (PixelSize{2 * sd->width, 2 * sd->height})) << "hd/" << file;
        }
}

// Every frame is its source image pixel for pixel, with its edge repeated into the padding
// around it, and the hd atlas is the sd one at twice the pixels.
TEST(Assets, AtlasFramesAreTheirImagesInBothSets)
{
    const AssetCatalogue& c = catalogue();
    // Names the two required atlases, since the loop below would not notice that one was gone from
    // the manifest.
    ASSERT_TRUE(c.atlases.count("driving") && c.atlases.count("hud"));
    for (const std::string& atlas : c.atlases) {
        std::optional<AtlasDescription> sets[2];
        for (int k = 0; k < 2; ++k) {
            const char* folder = k == 0 ? "sd" : "hd";
            const int scale = k + 1;
            sets[k] = readAtlas(kAssets / folder / (atlas + ".atlas"));
            ASSERT_TRUE(sets[k]) << folder << "/" << atlas << ".atlas missing or unreadable";
            const Pixels sheet = decode(kAssets / folder / (atlas + ".png"));
            ASSERT_TRUE(sheet.rgba) << folder << "/" << atlas << ".png";
            ASSERT_EQ((PixelSize{sheet.width, sheet.height}), sets[k]->size) << folder << "/" << atlas;
            EXPECT_FALSE(sets[k]->frames.empty()) << folder << "/" << atlas;
            // 2 pixels in sd and 4 in hd, so the padding covers the same area in both.
            const int pad = kAtlasPadding * scale;
            for (const auto& [name, f] : sets[k]->frames) {
                // A frame's name is also the file name of its source picture in the same folder.
                const Pixels image = decode(kAssets / folder / name);
                ASSERT_TRUE(image.rgba) << folder << "/" << name;
                ASSERT_EQ(image.width, f.width) << folder << "/" << name;
                ASSERT_EQ(image.height, f.height) << folder << "/" << name;
                // Must come before the pixel loops: it keeps every sheet.at() call there, padding
                // included, within the sheet.
                ASSERT_TRUE(f.x >= pad && f.y >= pad && f.x + f.width + pad <= sheet.width &&
                            f.y + f.height + pad <= sheet.height)
                    << folder << "/" << name << " has no room for its padding";
                // Counts the differences so that a bad frame gives one message instead of one per
                // pixel.
                int wrong = 0;
                for (int y = f.y - pad; y < f.y + f.height + pad; ++y)
                    for (int x = f.x - pad; x < f.x + f.width + pad; ++x) {
                        const bool inside = x >= f.x && x < f.x + f.width && y >= f.y && y < f.y + f.height;
                        // Padding is compared with the sheet's own edge, not the source image.
                        // That is enough, because the edge pixels are themselves compared with the
                        // image in the same loops.
                        const stbi_uc* expected = inside ? image.at(x - f.x, y - f.y) : edgePixel(sheet, f, x, y);
                        wrong += samePixel(sheet.at(x, y), expected) ? 0 : 1;
                    }
                EXPECT_EQ(0, wrong) << folder << "/" << atlas << ": pixels of " << name << " or its padding";
            }
        }
        EXPECT_EQ(sets[1]->size, (PixelSize{2 * sets[0]->size.width, 2 * sets[0]->size.height})) << atlas;
        // Equal counts, together with finding each sd name in hd below, prove that both sets hold
        // the same names.
        ASSERT_EQ(sets[0]->frames.size(), sets[1]->frames.size()) << atlas;
        for (const auto& [name, sd] : sets[0]->frames) {
            const auto hd = sets[1]->frames.find(name);
            ASSERT_NE(hd, sets[1]->frames.end()) << atlas << ": " << name << " only in sd";
            EXPECT_TRUE(hd->second.x == 2 * sd.x && hd->second.y == 2 * sd.y && hd->second.width == 2 * sd.width &&
                        hd->second.height == 2 * sd.height)
                << atlas << ": hd " << name << " is not twice the sd frame";
            const auto entry = c.images.find(name);
            if (entry != c.images.end() && entry->second.localised) {
                // Looking in sd is enough: the loop also requires each sd frame, this one
                // included, to be in hd.
                EXPECT_TRUE(sets[0]->frames.count(cnName(name))) << atlas << " lacks " << cnName(name);
            }
        }
    }
}

TEST(Assets, EverySoundFontAndParticleFileIsThere)
{
    const AssetCatalogue& c = catalogue();
    for (const std::string& n : c.sounds) {
        std::ifstream in(kAssets / "audio" / n, std::ios::binary);
        unsigned char head[3] = {};
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(head), 3)) << "audio/" << n;
        // An MP3 starts either with an ID3 tag or directly with a frame, whose first 11 bits are
        // all set. For the bytes FF FB, FB & E0 is E0, so the test passes.
        const bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
        const bool frame = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || frame) << "audio/" << n << " is not an MP3";
    }
    for (const std::string& n : c.fonts) {
        // file_size throws when the font is missing, which also fails the test. The lower limit
        // catches empty or cut-off files.
        EXPECT_GT(fs::file_size(kAssets / "fonts" / n), 10000u) << "fonts/" << n;
        // "Moire.ttf" needs "Moire-LICENSE.txt" beside it.
        const std::string licence = n.substr(0, n.size() - 4) + "-LICENSE.txt";
        EXPECT_TRUE(fs::exists(kAssets / "fonts" / licence)) << "fonts/" << licence;
    }
    for (const std::string& n : c.particles)
        EXPECT_TRUE(fs::exists(kAssets / "particles" / n)) << "particles/" << n;
}

TEST(Assets, EveryFamilyMemberExists)
{
    // Both ends of the range count, and each member needs its own image line in the manifest.
    for (const Family& f : catalogue().families)
        for (int n = f.first; n <= f.last; ++n)
            EXPECT_TRUE(catalogue().images.count(expand(f.pattern, n))) << expand(f.pattern, n);
}

// What the code names must exist: scanning the sources keeps this right as code lands.
TEST(Assets, EveryNameInTheSourcesExists)
{
    const AssetCatalogue& c = catalogue();
    std::vector<SourceLiteral> literals;
    for (const char* dir : {"game", "engine", "host"}) {
        auto more = assetLiterals(kSource / dir);
        literals.insert(literals.end(), more.begin(), more.end());
    }
    for (const SourceLiteral& lit : literals) {
        // For a pattern a family line is enough here; EveryFamilyMemberExists checks the numbered
        // pictures.
        if (lit.name.find("%d") != std::string::npos) {
            const Family* f = c.family(lit.name);
            EXPECT_TRUE(f) << lit.where << ": no family " << lit.name << " in the manifest";
            continue;
        }
        EXPECT_TRUE(c.has(lit.name)) << lit.where << ": " << lit.name << " is not an asset";
        if (lit.localised) {
            // A localised name has to be an image with the flag set; a sound or font of that name
            // would pass has() but fail here.
            auto it = c.images.find(lit.name);
            EXPECT_TRUE(it != c.images.end() && it->second.localised)
                << lit.where << ": " << lit.name << " is localised but has no -cn picture";
        }
    }
}

TEST(Assets, SnowSprayParsesAndItsTextureExists)
{
    for (const std::string& n : catalogue().particles) {
        engine::ParticleFile file;
        std::string error;
        ASSERT_TRUE(engine::readParticleFile(readText(kAssets / "particles" / n), file, error)) << n << ": " << error;
        EXPECT_GT(file.settings.duration, 0.0f) << n << " should be a burst, not endless";
        // The texture named inside the particle file must be listed in the manifest as an image.
        EXPECT_TRUE(catalogue().images.count(file.textureFileName)) << n << " names " << file.textureFileName;
    }
}

// Picture sizes are physics sizes: the wheel width is the radius, the truck its length.
TEST(Assets, PicturesFitThePhysics)
{
    const auto& images = catalogue().images;
    // Half the width at 32 points to the metre: 36 points give 18 / 32 = 0.5625 m, within 0.02 of
    // the 0.55 expected below.
    auto radius = [&](const std::string& wheel) { return images.at(wheel).width * 0.5 / 32.0; };
    ASSERT_TRUE(images.count("wheel.png"));
    EXPECT_NEAR(radius("wheel.png"), 0.55, 0.02);
    double previous = radius("wheel.png");
    for (int i = 2; i <= 16; ++i) {
        // images.at() throws if a numbered wheel is not in the manifest, so a gap in the series
        // fails the test too.
        const double r = radius(expand("wheel%d.png", i));
        EXPECT_GE(r, previous) << "a pricier truck must not get smaller wheels (wheel" << i << ")";
        // 0.72 m allows a picture at most 46 points wide. Equal neighbours are accepted by the
        // check above.
        EXPECT_LE(r, 0.72) << "wheel" << i;
        previous = r;
    }
    // Body from -1.556 to 1.544 m and cab top 0.95 m, centred on the chassis origin.
    for (int i = 1; i <= 16; ++i) {
        // The first truck has no number in its name; the others run from truck2.png to
        // truck16.png.
        const ImageEntry& t = images.at(i == 1 ? "truck.png" : expand("truck%d.png", i));
        // The body is 3.1 m long, which at 32 points to the metre is 99.2, rounded up to 100.
        EXPECT_GE(t.width, 100) << i;
        // The picture is centred on the origin, so its upper half alone must reach the cab top:
        // 0.95 * 32 = 30.4 points, hence a height of at least 61.
        EXPECT_GE(t.height / 2.0, 0.95 * 32) << i;
    }
    // The terrain textures repeat, so they are powers of two; the border strip is read as
    // the top 16 / width of its height, which is 16 points only on a square texture.
    for (const char* n : {"terrain1.png", "terrain2.png", "foreground_game_0.png", "foreground_game_1.png"}) {
        const ImageEntry& e = images.at(n);
        // Subtracting one flips the lowest set bit and those below it, so a power of two leaves
        // nothing: 128 & 127 is 0, but 96 & 95 is 64.
        EXPECT_EQ(e.width & (e.width - 1), 0) << n;
        EXPECT_EQ(e.height & (e.height - 1), 0) << n;
    }
    EXPECT_EQ(images.at("terrain1.png").width, images.at("terrain1.png").height);
}

TEST(Assets, TotalSizeStaysUnderThirtyMegabytes)
{
    // Adds up every regular file under the asset folder, so both image sets count towards the
    // limit along with sounds, fonts and the manifest.
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets))
        if (entry.is_regular_file())
            total += entry.file_size();
    EXPECT_LT(total, 30u * 1024 * 1024);
}
