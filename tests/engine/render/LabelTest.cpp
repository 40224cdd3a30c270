#include "RenderFixture.h"

#include "../AllocationCount.h"
#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Label.h"
#include "engine/render/Texture2D.h"

#include <SDL_ttf.h>

#include <filesystem>

using namespace engine;

class LabelTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        std::filesystem::create_directories(root() / "fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root() / "fonts" / "Test.ttf");
    }
    void drawFrames(Label* label, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
            label->draw(renderer(), AffineTransform::identity(), 1.0f);
            renderer().endFrame();
        }
    }
    // The text as SDL itself draws and converts it to RGBA: what the label must upload.
    std::vector<std::uint8_t> referenceText(const char* text, int pixelSize, int& w, int& h)
    {
        TTF_Font* font = FontCache::shared().font("Test.ttf", pixelSize);
        SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text, SDL_Color{255, 255, 255, 255}, 0);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        w = rgba->w;
        h = rgba->h;
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            pixels.insert(pixels.end(), row, row + w * 4);
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(drawn);
        return pixels;
    }
};

TEST_F(LabelTest, TextureIsRenderedAgainOnlyWhenTheTextChanges)
{
    Label* label = Label::create("Score 10", "Test.ttf", 14);
    ASSERT_NE(nullptr, label);
    const Size first = label->contentSize();
    EXPECT_GT(first.width, 20);
    EXPECT_EQ(1u, device().stats().textureUploads);

    drawFrames(label, 30);
    label->setString("Score 10");
    drawFrames(label, 30);
    EXPECT_EQ(1u, device().stats().textureUploads);

    label->setString("Score 1000");
    EXPECT_EQ(2u, device().stats().textureUploads);
    EXPECT_GT(label->contentSize().width, first.width);
    EXPECT_EQ("Score 1000", label->string());
}

TEST_F(LabelTest, RenderedAtTheContentScaleWithTheSameSizeInPoints)
{
    Label* normal = Label::create("Time out!", "Test", 20);
    setScale(2);
    Label* sharp = Label::create("Time out!", "Test", 20);
    ASSERT_NE(nullptr, normal->texture());
    ASSERT_NE(nullptr, sharp->texture());
    EXPECT_NEAR(normal->contentSize().width, sharp->contentSize().width, 2.0f);
    EXPECT_NEAR(normal->contentSize().height, sharp->contentSize().height, 2.0f);
    EXPECT_NEAR(2.0f * normal->texture()->pixelsWide(), sharp->texture()->pixelsWide(), 4.0f);
    EXPECT_EQ(Vec2(0.5f, 0.5f), sharp->anchorPoint());
}

TEST_F(LabelTest, FontsAreSharedPerFileAndSize)
{
    const std::size_t before = FontCache::shared().size();
    Label::create("a", "Test.ttf", 10);
    Label::create("b", "Test.ttf", 10);
    EXPECT_EQ(before + 1, FontCache::shared().size());
    Label::create("c", "Test.ttf", 11);
    EXPECT_EQ(before + 2, FontCache::shared().size());
}

TEST_F(LabelTest, EmptyTextAndDimensions)
{
    Label* empty = Label::create("", "Test.ttf", 10);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0.0f, empty->contentSize().width);
    drawFrames(empty, 1);
    EXPECT_EQ(0u, renderer().lastFrameStats().drawCalls);
    empty->setString("5 / 100");
    EXPECT_GT(empty->contentSize().width, 0.0f);

    Label* boxed = Label::create("a long line that has to wrap", "Test.ttf", 10, Size(60, 80), TextAlignment::Left);
    EXPECT_EQ(Size(60, 80), boxed->contentSize());
}

TEST_F(LabelTest, MissingFontLogsAndDrawsNothing)
{
    LogCapture log;
    Label* label = Label::create("x", "Nope.ttf", 10);
    ASSERT_NE(nullptr, label);
    EXPECT_TRUE(log.contains("can not open file Nope.ttf"));
    drawFrames(label, 1);
    EXPECT_EQ(0u, renderer().lastFrameStats().drawCalls);

    // A clock label updated every frame must not flood the log.
    for (int i = 0; i < 10; ++i)
        label->setString(std::to_string(i));
    EXPECT_EQ(1u, log.lines().size());
}

TEST_F(LabelTest, UploadsTheTextAsSdlDrawsItInRgba)
{
    int w = 0, h = 0;
    const std::vector<std::uint8_t> text = referenceText("Coins 1250", 14, w, h);
    ASSERT_GT(w, 20);

    Label::create("Coins 1250", "Test.ttf", 14);
    EXPECT_EQ(w, device().lastImageWidth);
    EXPECT_EQ(text, device().lastImage);

    // In a box wider and taller than the text: left-aligned, centred vertically, clear elsewhere.
    const int boxW = w + 20, boxH = h + 10, top = (boxH - h) / 2;
    Label::create("Coins 1250", "Test.ttf", 14, Size(boxW, boxH), TextAlignment::Left);
    ASSERT_EQ(boxW, device().lastImageWidth);
    ASSERT_EQ(static_cast<std::size_t>(boxW) * boxH * 4, device().lastImage.size());
    for (int y = 0; y < boxH; ++y) {
        for (int x = 0; x < boxW; ++x) {
            const bool inText = x < w && y >= top && y < top + h;
            const std::uint8_t* got = &device().lastImage[(static_cast<std::size_t>(y) * boxW + x) * 4];
            const std::uint8_t* want = &text[(static_cast<std::size_t>(y - top) * w + x) * 4];
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(inText ? want[c] : 0, got[c]) << "pixel " << x << "," << y << " channel " << c;
        }
    }
}

TEST_F(LabelTest, ChangingTextOfSimilarWidthAllocatesNothingOnceWarm)
{
    // Different widths, so the texture is both updated in place and made again.
    const std::string texts[] = {"Coins 9", "Coins 10", "Coins 99", "Coins 100", "Coins 1"};
    for (NpotSupport support : {NpotSupport::Full, NpotSupport::None}) {
        SCOPED_TRACE(static_cast<int>(support));
        device().setNpotSupport(support);
        Label* label = Label::create("Coins 0", "Test.ttf", 14);
        for (int round = 0; round < 2; ++round)
            for (const std::string& text : texts)
                label->setString(text);
        const unsigned uploads = device().stats().textureUploads;

        const long before = alloc_count::now();
        for (int round = 0; round < 3; ++round)
            for (const std::string& text : texts)
                label->setString(text);
        EXPECT_EQ(0, alloc_count::now() - before);
        EXPECT_EQ(uploads + 15, device().stats().textureUploads);
        EXPECT_EQ("Coins 1", label->string());
    }
}
