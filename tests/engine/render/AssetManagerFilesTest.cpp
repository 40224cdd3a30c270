#include "RenderFixture.h"

#include "engine/base/Log.h"
#include "engine/platform/android/AssetManagerFiles.h"
#include "engine/platform/android/double/AndroidDouble.h"

using namespace engine;

// The Android reader over the desktop's double of the asset manager, whose package is the
// test's asset folder: paths inside the package, as a device has them.
class AssetManagerFilesTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        files_ = std::make_unique<AssetManagerFiles>(assetManagerOver(root().string()));
    }
    void TearDown() override
    {
        FileUtils::shared().setFileSource(nullptr);
        RenderTest::TearDown();
    }
    // As the JNI host sets it up: the package's files, resolved from its root.
    void readThePackage()
    {
        FileUtils::shared().clearAssetRoot();
        platform_.setAssetRoot("");
        FileUtils::shared().setFileSource(files_.get());
    }
    std::unique_ptr<AssetManagerFiles> files_;
};

TEST_F(AssetManagerFilesTest, ReadsFilesAndTellsThemFromFoldersAndNothing)
{
    writeFile("audio", "click.mp3", "mp3 bytes");
    writeFile("", "empty.txt", "");
    EXPECT_EQ(9, files_->fileSize("audio/click.mp3"));
    const std::vector<std::uint8_t> bytes = files_->read("audio/click.mp3");
    EXPECT_EQ("mp3 bytes", std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(0, files_->fileSize("empty.txt"));
    EXPECT_TRUE(files_->read("empty.txt").empty());
    for (const char* path : {"audio", "audio/none.mp3", "", "../audio/click.mp3"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(-1, files_->fileSize(path));
        EXPECT_TRUE(files_->read(path).empty());
    }
    EXPECT_EQ(-1, AssetManagerFiles(nullptr).fileSize("audio/click.mp3"));
}

// The resolver works the same through the package: image sets by content scale, folders by
// kind, and the usual "can not open file" line for a file that is not there.
TEST_F(AssetManagerFilesTest, AssetsResolveInsideThePackage)
{
    writePng("sd", "truck.png", 1, 1);
    writePng("hd", "truck.png", 2, 2);
    writeFile("particles", "snow.plist", "plist");
    readThePackage();

    setScale(2);
    EXPECT_EQ("hd/truck.png", FileUtils::shared().resolve("truck.png").path);
    EXPECT_EQ(2.0f, FileUtils::shared().resolve("truck.png").scale);
    setScale(1);
    EXPECT_EQ("sd/truck.png", FileUtils::shared().resolve("truck.png").path);
    EXPECT_EQ("particles/snow.plist", FileUtils::shared().fullPathForName("snow.plist"));
    EXPECT_EQ(5u, FileUtils::shared().readFile("snow.plist").size());

    LogCapture log;
    EXPECT_TRUE(FileUtils::shared().readFile("missing.plist").empty());
    EXPECT_TRUE(log.contains("can not open file missing.plist"));
    EXPECT_EQ("", FileUtils::shared().fullPathForName("../sd/truck.png"));
}
