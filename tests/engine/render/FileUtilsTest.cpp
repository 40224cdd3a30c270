/*
 * Checks how a bare asset name becomes a path under the asset root: by the kind of file and, for
 * images, by the content scale. It writes small files into the fixture's folders and compares what
 * FileUtils resolves or reads. Names holding a path are expected to give nothing, and the root
 * itself comes from the platform until one is set.
 */
#include "RenderFixture.h"

#include "engine/base/Log.h"

using namespace engine;

using FileUtilsTest = RenderTest;

TEST_F(FileUtilsTest, ResolvesEachKindOfAssetInItsFolder)
{
    writePng("sd", "both.png", 1, 1);
    writePng("hd", "both.png", 2, 2);
    writePng("sd", "sdonly.png", 1, 1);
    writePng("", "rootonly.png", 1, 1);
    writeFile("audio", "click.mp3", "mp3");
    writeFile("fonts", "Moire.ttf", "ttf");
    writeFile("particles", "snow.plist", "plist");
    writeFile("", "notes.txt", "txt");

    struct Case {
        float scale;
        const char* name;
        const char* path; // relative to the root; empty: not found
        float expectedScale;
    };
    // At scale 2 an image found only in sd is still used, but reports scale 1 so it is not taken
    // for a doubled one.
    const Case cases[] = {
        {1, "both.png", "sd/both.png", 1},
        {2, "both.png", "hd/both.png", 2},
        {2, "sdonly.png", "sd/sdonly.png", 1},
        {1, "rootonly.png", "rootonly.png", 1},
        {1, "click.mp3", "audio/click.mp3", 1},
        {1, "Moire.ttf", "fonts/Moire.ttf", 1},
        {1, "snow.plist", "particles/snow.plist", 1},
        {1, "notes.txt", "notes.txt", 1},
        {1, "nothere.png", "", 1},
        {1, "click.wav", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setScale(c.scale);
        const FileUtils::Resolved r = FileUtils::shared().resolve(c.name);
        EXPECT_EQ(*c.path ? (root() / c.path).string() : std::string(), r.path);
        // For a name that was not found, the scale is left unchecked.
        if (*c.path) {
            EXPECT_EQ(c.expectedScale, r.scale);
        }
    }
}

TEST_F(FileUtilsTest, NamesThatAreNotPlainFileNamesAreRefused)
{
    writePng("sd", "a.png", 1, 1);
    writeFile("", "secret.txt", "x");
    // "sd/a.png" names a file that exists, so it is refused for its form and not for being absent.
    for (const char* name : {"../secret.txt", "sd/a.png", "..", "a/../../etc/passwd", "/etc/passwd", "", "..\\a.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ("", FileUtils::shared().fullPathForName(name));
        // A fresh capture for each name, so an earlier name's message can not satisfy the check.
        LogCapture log;
        EXPECT_TRUE(FileUtils::shared().readFile(name).empty());
        EXPECT_TRUE(log.contains(std::string("can not open file ") + name));
    }
    // The same file by its plain name does open, so the empty results above come from the names.
    EXPECT_FALSE(FileUtils::shared().readFile("a.png").empty());
}

TEST_F(FileUtilsTest, AssetRootComesFromThePlatformUnlessSet)
{
    // A root set earlier would win over the platform's, as "/override" does below.
    FileUtils::shared().clearAssetRoot();
    platform_.setAssetRoot("/somewhere/assets");
    EXPECT_EQ("/somewhere/assets", FileUtils::shared().assetRoot());
    FileUtils::shared().setAssetRoot("/override");
    EXPECT_EQ("/override", FileUtils::shared().assetRoot());
}
