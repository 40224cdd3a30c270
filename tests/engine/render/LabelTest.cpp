#include "RenderFixture.h"

#include "../AllocationCount.h"
#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/GlyphSheet.h"
#include "engine/render/TextBlock.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrueTypeFont.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

using namespace engine;

class LabelTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        std::filesystem::create_directories(root() / "fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root() / "fonts" / "Test.ttf");
        // The game's own font, which kerns (in its GPOS table) where DejaVu does not.
        std::filesystem::copy_file(CRAGTREK_ASSET_DIR "/fonts/Moire.ttf", root() / "fonts" / "Kern.ttf");
    }
    // One frame of a tree of labels, visited as the director visits a scene.
    void visitFrame(Node* root)
    {
        renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
        root->visit(renderer(), AffineTransform::identity(), 1.0f);
        renderer().endFrame();
    }
    void drawFrames(Label* label, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
            label->draw(renderer(), AffineTransform::identity(), 1.0f);
            renderer().endFrame();
        }
    }
    // The text drawn whole by the font, white on clear white: what the label must show.
    std::vector<std::uint8_t> referenceText(const char* text, int pixelSize, int& w, int& h,
                                            const char* file = "Test.ttf")
    {
        TrueTypeFont* font = FontCache::shared().font(file, pixelSize);
        TextBlock block;
        block.layOut(*font, text, 0);
        w = block.width();
        h = block.height();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 255);
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 0;
        block.draw(*font, text, TextAlignment::Left, pixels.data(), w, h, 0, 0);
        return pixels;
    }
    // The alpha of the last batch of glyph quads, drawn at the origin, as pixels of a w x h
    // image (top row first) read from the sheet; overlapping glyphs blend as GL blends them.
    std::vector<std::uint8_t> composedAlpha(const GlyphSheet& sheet, float scale, int w, int h)
    {
        std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h, 0);
        const std::vector<Vertex>& v = device().lastQuads;
        for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
            const Vertex& bottomLeft = v[q];
            const Vertex& topRight = v[q + 3];
            const int x0 = static_cast<int>(std::lround(bottomLeft.x * scale));
            const int y0 = h - static_cast<int>(std::lround(topRight.y * scale));
            const int qw = static_cast<int>(std::lround((topRight.x - bottomLeft.x) * scale));
            const int qh = static_cast<int>(std::lround((topRight.y - bottomLeft.y) * scale));
            const int u0 = static_cast<int>(std::lround(bottomLeft.u * sheet.pixelsWide()));
            const int v0 = static_cast<int>(std::lround(topRight.v * sheet.pixelsHigh()));
            for (int y = 0; y < qh; ++y)
                for (int x = 0; x < qw; ++x) {
                    if (x0 + x < 0 || x0 + x >= w || y0 + y < 0 || y0 + y >= h) {
                        ADD_FAILURE() << "glyph pixel outside the content box at " << x0 + x << "," << y0 + y;
                        return alpha;
                    }
                    const std::uint8_t a =
                        sheet.image()[(static_cast<std::size_t>(v0 + y) * sheet.pixelsWide() + u0 + x) * 4 + 3];
                    std::uint8_t& out = alpha[static_cast<std::size_t>(y0 + y) * w + x0 + x];
                    out = static_cast<std::uint8_t>(a + out * (255 - a) / 255);
                }
        }
        return alpha;
    }
    GlyphSheet* sheetOf(int pixelSize, const char* font = "Test.ttf")
    {
        return FontCache::shared().sheet(font, pixelSize);
    }
};

// Pen positions, kerning, the box and every glyph's pixels as the font draws the line whole,
// at both content scales; the quads stay inside the content box.
TEST_F(LabelTest, OneLineIsLaidOutAndDrawnAsTheWholeLineIs)
{
    // The last one is malformed UTF-8: replacement characters, never a read past the end.
    const char* const texts[] = {"Coins 1250",
                                 "AVAWAT To",
                                 "Yo Te Va P.",
                                 "      45",
                                 "Wait  ",
                                 "fj Tyg (Sj)",
                                 "0123456789",
                                 "Gr\xc3\xbc\xc3\x9f"
                                 "e \xe4\xb8\xad\xe6\x96\x87",
                                 "a\xff\xe4\xb8"};
    for (auto [font, scale] :
         {std::pair{"Test.ttf", 1.0f}, {"Test.ttf", 2.0f}, {"Kern.ttf", 1.0f}, {"Kern.ttf", 2.0f}}) {
        setScale(scale);
        const int pixelSize = static_cast<int>(14 * scale);
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " in " + font + " at scale " + std::to_string(scale));
            int w = 0, h = 0;
            const std::vector<std::uint8_t> want = referenceText(text, pixelSize, w, h, font);
            Label* label = Label::create(text, font, 14);
            ASSERT_TRUE(label->drawsGlyphs());
            EXPECT_EQ(Size(w / scale, h / scale), label->contentSize());
            drawFrames(label, 1);
            EXPECT_EQ(1u, renderer().lastFrameStats().drawCalls);
            const std::vector<std::uint8_t> got = composedAlpha(*sheetOf(pixelSize, font), scale, w, h);
            int differing = 0;
            for (std::size_t i = 0; i < got.size(); ++i)
                differing += got[i] != want[i * 4 + 3];
            EXPECT_EQ(differing, 0);
        }
    }
    GlyphSheet* kerned = sheetOf(14, "Kern.ttf");
    EXPECT_LT(kerned->kerning(*kerned->glyph(U'T'), *kerned->glyph(U'o')), 0) << "the game's font kerns To";
}

// Anchor, position, tint, opacity and visibility act on the glyph quads as on a sprite.
TEST_F(LabelTest, GlyphsFollowTheNodeLikeASprite)
{
    Node* root = Node::create();
    Label* label = Label::create("Score 10", "Test.ttf", 14);
    root->addChild(label);
    label->setPosition(100, 50);
    label->setColor(Color3B{198, 41, 0});
    label->setOpacity(128);
    const Size size = label->contentSize();

    auto frame = [&] { visitFrame(root); };
    frame();
    ASSERT_EQ(1u, renderer().lastFrameStats().drawCalls);
    ASSERT_EQ(7u * 4, device().lastQuads.size()) << "one quad per visible glyph";
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : device().lastQuads) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        EXPECT_EQ(198, v.r);
        EXPECT_EQ(41, v.g);
        EXPECT_EQ(0, v.b);
        EXPECT_EQ(128, v.a);
    }
    EXPECT_GE(minX, 100 - size.width / 2);
    EXPECT_LE(maxX, 100 + size.width / 2);
    EXPECT_GE(minY, 50 - size.height / 2);
    EXPECT_LE(maxY, 50 + size.height / 2);

    label->setAnchorPoint(Vec2(0, 0));
    frame();
    EXPECT_GE(device().lastQuads[0].x, 100.0f);
    EXPECT_GE(device().lastQuads[0].y, 50.0f);

    label->setVisible(false);
    frame();
    EXPECT_EQ(0u, renderer().lastFrameStats().drawCalls);
}

// The sheet goes to the device when glyphs are new, once for a text however many it brings,
// and not at all for a text of known glyphs.
TEST_F(LabelTest, SheetIsUploadedOnlyWhenNewGlyphsArrive)
{
    Label* label = Label::create("Score 10", "Test.ttf", 14);
    drawFrames(label, 2);
    const unsigned uploads = device().stats().textureUploads;
    const Size first = label->contentSize();

    label->setString("Score 01");
    label->setString("Score 1000");
    drawFrames(label, 30);
    EXPECT_EQ(uploads, device().stats().textureUploads);
    EXPECT_GT(label->contentSize().width, first.width);
    EXPECT_EQ("Score 1000", label->string());

    label->setString("Time 5");
    EXPECT_EQ(uploads, device().stats().textureUploads) << "waits for the draw";
    drawFrames(label, 3);
    EXPECT_EQ(uploads + 1, device().stats().textureUploads);
}

TEST_F(LabelTest, RenderedAtTheContentScaleWithTheSameSizeInPoints)
{
    Label* normal = Label::create("Time out!", "Test", 20);
    setScale(2);
    Label* sharp = Label::create("Time out!", "Test", 20);
    EXPECT_NEAR(normal->contentSize().width, sharp->contentSize().width, 2.0f);
    EXPECT_NEAR(normal->contentSize().height, sharp->contentSize().height, 2.0f);
    EXPECT_EQ(Vec2(0.5f, 0.5f), sharp->anchorPoint());

    // One texel of the sheet to each pixel of a scale-2 screen.
    drawFrames(sharp, 1);
    const GlyphSheet* sheet = sheetOf(40);
    const Vertex& bottomLeft = device().lastQuads[0];
    const Vertex& topRight = device().lastQuads[3];
    EXPECT_NEAR((topRight.u - bottomLeft.u) * sheet->pixelsWide(), (topRight.x - bottomLeft.x) * 2, 0.01f);
    EXPECT_NEAR((bottomLeft.v - topRight.v) * sheet->pixelsHigh(), (topRight.y - bottomLeft.y) * 2, 0.01f);
}

// Labels of one font and size share the sheet's texture and so one draw call.
TEST_F(LabelTest, LabelsOfOneFontAndSizeDrawInOneCall)
{
    Node* root = Node::create();
    const char* const texts[] = {"Score 10", "      45", "70 / 100"};
    for (int i = 0; i < 3; ++i) {
        Label* label = Label::create(texts[i], "Test.ttf", 14);
        label->setPosition(100, 40.0f + 40.0f * i);
        root->addChild(label);
    }
    auto frame = [&] { visitFrame(root); };
    frame();
    EXPECT_EQ(1u, renderer().lastFrameStats().drawCalls);

    Label* other = Label::create("Level 5", "Test.ttf", 10);
    other->setPosition(100, 200);
    root->addChild(other);
    frame();
    EXPECT_EQ(2u, renderer().lastFrameStats().drawCalls);
}

// An outline is a rim beneath each glyph, baked into the sheet, all of them before the
// glyphs and in the same draw call; it takes the label's opacity and reaches the outline's
// width beyond each glyph.
TEST_F(LabelTest, AnOutlineIsDrawnBeneathTheGlyphsInTheSameCall)
{
    Label* plain = Label::create("COINS +20", "Test.ttf", 20);
    Label* rimmed = Label::create("COINS +20", "Test.ttf", 20);
    rimmed->setColor({255, 226, 4});
    rimmed->setOutline({40, 20, 0}, 1.5f);
    drawFrames(plain, 1);
    const std::vector<Vertex> glyphs = device().lastQuads;
    renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
    rimmed->draw(renderer(), AffineTransform::identity(), 0.5f);
    renderer().endFrame();
    EXPECT_EQ(1u, renderer().lastFrameStats().drawCalls);
    const std::vector<Vertex>& v = device().lastQuads;
    ASSERT_EQ(glyphs.size() * 2, v.size());
    const std::size_t rims = glyphs.size();
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(i < rims ? 40 : 255, v[i].r) << i;
        EXPECT_EQ(128, v[i].a) << i;
    }
    for (std::size_t q = 0; q < rims; q += 4) {
        // Corners bottom-left and top-right of a glyph's quad and of its rim's: the rim
        // reaches out by the width, and no further than its whole pixels and one clear texel.
        const Vertex &g0 = glyphs[q], &g1 = glyphs[q + 3], &r0 = v[q], &r1 = v[q + 3];
        const float reach[] = {g0.x - r0.x, g0.y - r0.y, r1.x - g1.x, r1.y - g1.y};
        for (const float by : reach) {
            EXPECT_GE(by, 1.5f) << q;
            EXPECT_LE(by, 3.0f) << q;
        }
    }
    // Taken off again, only the glyphs are drawn.
    rimmed->setOutline({}, 0);
    drawFrames(rimmed, 1);
    EXPECT_EQ(glyphs.size(), device().lastQuads.size());
}

TEST_F(LabelTest, FontsAreSharedPerFileAndSize)
{
    const std::size_t before = FontCache::shared().size();
    Label::create("a", "Test.ttf", 17);
    Label::create("b", "Test.ttf", 17);
    EXPECT_EQ(before + 1, FontCache::shared().size());
    Label::create("c", "Test.ttf", 19);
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

TEST_F(LabelTest, BoxedTextIsRenderedWhole)
{
    int w = 0, h = 0;
    const std::vector<std::uint8_t> text = referenceText("Coins 1250", 14, w, h);
    ASSERT_GT(w, 20);

    // In a box wider and taller than the text: left-aligned, centred vertically, clear elsewhere.
    const int boxW = w + 20, boxH = h + 10, top = (boxH - h) / 2;
    Label* boxed = Label::create("Coins 1250", "Test.ttf", 14, Size(boxW, boxH), TextAlignment::Left);
    EXPECT_FALSE(boxed->drawsGlyphs());
    ASSERT_EQ(boxW, device().lastImageWidth);
    ASSERT_EQ(static_cast<std::size_t>(boxW) * boxH * 4, device().lastImage.size());
    for (int y = 0; y < boxH; ++y) {
        for (int x = 0; x < boxW; ++x) {
            const bool inText = x < w && y >= top && y < top + h;
            const std::uint8_t* got = &device().lastImage[(static_cast<std::size_t>(y) * boxW + x) * 4];
            const std::uint8_t* want = &text[(static_cast<std::size_t>(y - top) * w + x) * 4];
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(inText ? want[c] : (c < 3 ? 255 : 0), got[c])
                    << "pixel " << x << "," << y << " channel " << c;
        }
    }
}

// Setting and drawing texts of known glyphs, as a HUD clock does, allocates nothing and
// uploads nothing, on devices with and without textures of any size.
TEST_F(LabelTest, ChangingTextAllocatesNothingOnceWarm)
{
    const std::string texts[] = {"Coins 9", "Coins 10", "Coins 99", "Coins 100", "Coins 1", "0 / 100"};
    for (NpotSupport support : {NpotSupport::Full, NpotSupport::None}) {
        SCOPED_TRACE(static_cast<int>(support));
        device().setNpotSupport(support);
        Label* label = Label::create("Coins 0", "Test.ttf", 14);
        for (const std::string& text : texts) {
            label->setString(text);
            drawFrames(label, 1);
        }
        const unsigned uploads = device().stats().textureUploads;

        const long before = alloc_count::now();
        for (int round = 0; round < 3; ++round)
            for (const std::string& text : texts) {
                label->setString(text);
                drawFrames(label, 1);
            }
        EXPECT_EQ(0, alloc_count::now() - before);
        EXPECT_EQ(uploads, device().stats().textureUploads);
        EXPECT_EQ("0 / 100", label->string());
    }
}

// A font size that comes back finds its sheet as it was left, and counters (every digit pair,
// signed, slashed, padded) neither allocate nor upload: the numbers' characters are on the
// sheet when it is made.
TEST_F(LabelTest, SheetsOutliveTheirLabelsAndNumbersNeverAllocate)
{
    drawFrames(Label::create("Coins", "Kern.ttf", 16), 1);
    GlyphSheet* sheet = sheetOf(16, "Kern.ttf");
    ASSERT_NE(nullptr, sheet);
    AutoreleasePool::shared().drain();

    Label* label = Label::create("Coins", "Kern.ttf", 16);
    EXPECT_EQ(sheet, sheetOf(16, "Kern.ttf"));
    drawFrames(label, 1);
    const unsigned uploads = device().stats().textureUploads;
    // The longest counter first: the recording device's own copy of the quads grows to it.
    label->setString("-99 / +99 99");
    drawFrames(label, 1);

    const long before = alloc_count::now();
    char text[16];
    for (const char* format : {"%02d", "      %d", "%d / 100", "+%d", "-%d"})
        for (int n = 0; n < 100; ++n) {
            std::snprintf(text, sizeof text, format, n);
            label->setString(text);
            drawFrames(label, 1);
        }
    EXPECT_EQ(0, alloc_count::now() - before);
    EXPECT_EQ(uploads, device().stats().textureUploads);
    EXPECT_EQ("-99", label->string());
}

// An outlined counter has its digits' rims from the start: a new digit neither bakes nor
// uploads in the frame it first shows.
TEST_F(LabelTest, AnOutlinedCounterUploadsNothingAsItsDigitsChange)
{
    Label* label = Label::create("COINS +", "Kern.ttf", 18);
    label->setOutline({64, 32, 0}, 1.5f);
    label->setString("COINS +99 / -99");
    drawFrames(label, 1);
    const unsigned uploads = device().stats().textureUploads;
    const long before = alloc_count::now();
    char text[24];
    for (int n = 0; n < 100; ++n) {
        std::snprintf(text, sizeof text, "COINS +%d", n);
        label->setString(text);
        drawFrames(label, 1);
    }
    EXPECT_EQ(0, alloc_count::now() - before);
    EXPECT_EQ(uploads, device().stats().textureUploads);
}

// A caption whose number gains digits during a run, from the shortest text it ever had,
// finds room for them without allocating.
TEST_F(LabelTest, ANumberGainingDigitsAllocatesNothing)
{
    Label* label = Label::create("      0", "Kern.ttf", 16);
    drawFrames(label, 1);
    device().lastQuads.reserve(64); // the recording device's own copy is not the label's
    const long before = alloc_count::now();
    for (const char* text : {"      5", "      25", "      125", "      1250", "      12500", "      125000"}) {
        label->setString(text);
        drawFrames(label, 1);
    }
    EXPECT_EQ(0, alloc_count::now() - before);
    EXPECT_EQ("      125000", label->string());
}

// A still label sends the vertices of its last frame again; moved, turned, tinted, faded or
// given a new text, it draws what a label made that way draws.
TEST_F(LabelTest, ChangesShowInTheNextFrame)
{
    struct Change {
        const char* name;
        std::function<void(Label*)> apply;
    };
    const Change changes[] = {
        {"move", [](Label* l) { l->setPosition(120, 60); }},           {"turn", [](Label* l) { l->setRotation(30); }},
        {"tint", [](Label* l) { l->setColor(Color3B{10, 200, 30}); }}, {"fade", [](Label* l) { l->setOpacity(100); }},
        {"text", [](Label* l) { l->setString("Coins 99"); }},
    };
    auto drawn = [&](Node* root) {
        renderer().beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
        root->visit(renderer(), AffineTransform::identity(), 1.0f);
        renderer().endFrame();
        return device().lastQuads;
    };
    auto labelIn = [](Node* root) {
        Label* label = Label::create("Coins 10", "Test.ttf", 14);
        label->setPosition(100, 50);
        root->addChild(label);
        return label;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Node* root = Node::create();
        Label* label = labelIn(root);
        drawn(root);
        drawn(root);
        change.apply(label);
        const std::vector<Vertex> got = drawn(root);

        Node* freshRoot = Node::create();
        change.apply(labelIn(freshRoot));
        const std::vector<Vertex> want = drawn(freshRoot);
        ASSERT_EQ(want.size(), got.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(want[i].x, got[i].x) << i;
            EXPECT_EQ(want[i].y, got[i].y) << i;
            EXPECT_EQ(want[i].u, got[i].u) << i;
            EXPECT_EQ(want[i].v, got[i].v) << i;
            EXPECT_EQ(want[i].g, got[i].g) << i;
            EXPECT_EQ(want[i].a, got[i].a) << i;
        }
    }
}

// Code points the sheet has no room for: one log line, the text rendered whole, and glyph
// quads again for the next text that fits.
TEST_F(LabelTest, FullSheetFallsBackToRenderingTheTextWhole)
{
    std::string many;
    for (char32_t c = 0x4e00; c < 0x4e00 + 600; ++c) {
        many += static_cast<char>(0xe0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        many += static_cast<char>(0x80 | (c & 0x3f));
    }
    LogCapture log;
    Label* label = Label::create("Coins 5", "Test.ttf", 30);
    label->setString(many);
    ASSERT_FALSE(label->drawsGlyphs());
    EXPECT_EQ(std::vector<std::string>{"glyph sheet Test.ttf 30px has no room left"}, log.lines());
    int w = 0, h = 0;
    referenceText(many.c_str(), 30, w, h);
    EXPECT_EQ(Size(w, h), label->contentSize());
    drawFrames(label, 1);
    EXPECT_EQ(1u, renderer().lastFrameStats().drawCalls);

    label->setString("Coins 5");
    EXPECT_TRUE(label->drawsGlyphs());
    drawFrames(label, 1);
    EXPECT_EQ(1u, renderer().lastFrameStats().drawCalls);
    label->setString(many + "x");
    EXPECT_FALSE(label->drawsGlyphs());
    EXPECT_EQ(1u, log.lines().size());
}

// After the GL context is lost the sheet goes up again with every glyph on it.
TEST_F(LabelTest, SheetComesBackAfterALostContext)
{
    Label* label = Label::create("Score 10", "Test.ttf", 14);
    drawFrames(label, 1);
    const GlyphSheet* sheet = sheetOf(14);
    ASSERT_EQ(sheet->image(), device().lastImage);

    // Every live texture goes up again, this test's sheet among them (not necessarily last:
    // sheets of other tests in the process live on in the font cache).
    device().imageOf.clear();
    TextureCache::shared().reloadAll();
    const unsigned id = const_cast<GlyphSheet*>(sheet)->texture()->name();
    EXPECT_EQ(sheet->image(), device().imageOf[id]);
    drawFrames(label, 1);
    ASSERT_EQ(1u, renderer().lastFrameStats().drawCalls);
    EXPECT_EQ(id, device().recordedDraw(device().recordedDraws() - 1).texture);
}
