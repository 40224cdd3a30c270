/*
 * Follows image files from disk to the sprites that show them. Files are written into the sd, hd
 * or root folder, loaded through TextureCache or Sprite, and judged by their size in points and by
 * the device's counters. Loading and uploading are separate steps, so a test that counts uploads
 * first has to ask for a texture's name or prepare a sprite's images.
 */
#include "RenderFixture.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

using TextureTest = RenderTest;

TEST_F(TextureTest, ContentSizeInPointsIsTheSameAtBothScales)
{
    writePng("sd", "both.png", 40, 20);
    writePng("hd", "both.png", 80, 40);
    writePng("sd", "sdonly.png", 40, 20);
    writePng("hd", "hdonly.png", 80, 40);
    writePng("", "rootonly.png", 30, 10);

    struct Case {
        float scale;
        const char* file;
        int pixelsWide;
        Size points;
    };
    // Images from the hd set count two pixels to a point whatever the scale, so 80 pixels stay 40
    // points even at scale 1. A file in the root folder counts one to one: 30 pixels are 30 points
    // at scale 2.
    const Case cases[] = {
        {1, "both.png", 40, {40, 20}},   {2, "both.png", 80, {40, 20}},
        {2, "sdonly.png", 40, {40, 20}}, // the other set, still 40 points wide
        {1, "hdonly.png", 80, {40, 20}}, {2, "rootonly.png", 30, {30, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at scale " + std::to_string(c.scale));
        setScale(c.scale);
        // One file name stands for different pictures at the two scales, so the cache is emptied;
        // otherwise the second row could be handed the 40-pixel texture of the first.
        TextureCache::shared().removeAll();
        Texture2D* t = TextureCache::shared().addImage(c.file);
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(c.pixelsWide, t->pixelsWide());
        EXPECT_EQ(c.points, t->contentSize());
        EXPECT_EQ(c.points, Sprite::create(c.file)->contentSize());
    }
}

TEST_F(TextureTest, ParametersSetThroughOneUserHoldForEverySharer)
{
    writePng("sd", "terrain1.png", 16, 16);
    Sprite* a = Sprite::create("terrain1.png");
    Sprite* b = Sprite::create("terrain1.png");
    ASSERT_EQ(a->texture(), b->texture());
    EXPECT_EQ(0u, device().stats().textureUploads) << "decoded when first drawn, not when made";
    a->prepareImages();
    // The second sprite finds the shared texture already uploaded and must not upload it again.
    b->prepareImages();
    EXPECT_EQ(1u, device().stats().textureUploads) << "one file, one upload";

    const TexParams repeat{TextureFilter::Nearest, TextureFilter::Nearest, TextureWrap::Repeat, TextureWrap::Repeat};
    a->texture()->setTexParameters(repeat);
    EXPECT_EQ(repeat, b->texture()->texParameters());
    EXPECT_EQ(repeat, device().texParamsOf(b->texture()->name()));
}

TEST_F(TextureTest, ReloadAllUploadsEveryLiveTextureAgainWithItsParameters)
{
    writePng("sd", "terrain2.png", 8, 8);
    Texture2D* fromFile = TextureCache::shared().addImage("terrain2.png");
    const TexParams repeat{TextureFilter::Linear, TextureFilter::Linear, TextureWrap::Repeat, TextureWrap::Repeat};
    fromFile->setTexParameters(repeat);
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    Texture2D* fromData = Texture2D::createWithData(pixel, 1, 1);
    // This texture comes from memory and not through addImage(), so the test holds its own
    // reference until the end.
    fromData->retain();
    const unsigned before = device().stats().textureUploads;

    TextureCache::shared().reloadAll();

    // Comparing with the live count, not a fixed number, covers textures from files and from
    // memory alike.
    EXPECT_EQ(before + Texture2D::liveTextureCount(), device().stats().textureUploads);
    EXPECT_EQ(repeat, device().texParamsOf(fromFile->name()));
    EXPECT_EQ(8, fromFile->pixelsWide());
    EXPECT_NE(0u, fromData->name());
    fromData->release();
}

TEST_F(TextureTest, TexturesLoadedBeforeThereIsADeviceUploadOnFirstUse)
{
    writePng("sd", "early.png", 4, 4);
    Director::shared().setPlatform(nullptr);
    FileUtils::shared().setAssetRoot(root().string());
    Texture2D* t = TextureCache::shared().addImage("early.png");
    ASSERT_NE(nullptr, t);
    // Without a device the name is 0. The same call uploads once the platform is back.
    EXPECT_EQ(0u, t->name());

    Director::shared().setPlatform(&platform_);
    EXPECT_NE(0u, t->name());
    EXPECT_EQ(1u, device().stats().textureUploads);
}

// A PNG's signature and header chunk alone, claiming the given size: enough for the size
// check, which must refuse before anything is decoded.
std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The explicit length keeps the leading zero bytes, at which a plain C string would end. The
    // chunk length 0x0d is 13: two 4-byte sizes and the 5 bytes after them.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the high byte first: 8192 becomes 00 00 20 00.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0", 5);
    bytes += std::string(4, '\0');
    return bytes;
}

TEST_F(TextureTest, AnImageThatCannotBeUsedLogsOneLineWithItsReasonAndGivesAnEmptySprite)
{
    writeFile("sd", "empty.png", "");
    writeFile("sd", "text.png", "not a png");
    // Twenty bytes hold the signature, the chunk's length and type and the width, but no height.
    writeFile("sd", "cut.png", pngHeader(16, 16).substr(0, 20));
    writeFile("sd", "huge.png", pngHeader(8192, 8192));
    struct Case {
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"missing.png", "can not open file missing.png"},
        {"empty.png", "file empty.png is empty"},
        {"text.png", "image text.png is not a PNG"},
        {"cut.png", "image cut.png is damaged"},
        {"huge.png", "image huge.png is 8192x8192, larger than the 4096x4096 an image may be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        Sprite* s = Sprite::create(c.file);
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(nullptr, s->texture());
        EXPECT_EQ(Size(), s->contentSize());
        ASSERT_EQ(1u, log.lines().size());
        // Searching at position 0 only makes this a prefix test, so the logged line may go on
        // after the reason.
        EXPECT_EQ(0u, log.lines()[0].rfind(c.line, 0)) << log.lines()[0];

        renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
        s->draw(renderer(), AffineTransform::identity(), 1.0f);
        renderer().endFrame();
        EXPECT_EQ(0u, renderer().lastFrameStats().drawCalls);
    }
}

TEST_F(TextureTest, RemoveUnusedKeepsTexturesInUse)
{
    writePng("sd", "kept.png", 2, 2);
    writePng("sd", "dropped.png", 2, 2);
    Sprite* holder = Sprite::create("kept.png");
    holder->retain();
    // Asking for the name forces an upload, so the single live texture counted at the end shows
    // that this one was deleted from the device too.
    TextureCache::shared().addImage("dropped.png")->name();
    holder->prepareImages();
    // Draining leaves no pending autorelease that could pass for a use.
    AutoreleasePool::shared().drain();

    TextureCache::shared().removeUnused();

    EXPECT_NE(nullptr, TextureCache::shared().textureForKey("kept.png"));
    EXPECT_EQ(nullptr, TextureCache::shared().textureForKey("dropped.png"));
    EXPECT_EQ(1u, device().liveTextures());
    holder->release();
}
