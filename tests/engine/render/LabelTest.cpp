#include "RenderFixture.h"

#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Label.h"
#include "engine/render/Texture2D.h"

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
