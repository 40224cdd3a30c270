#include "RenderFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {

// Keeps every quad vertex of a frame, in order, where it lands on the screen.
class FrameDevice : public RecordingDevice {
public:
    void setModelView(const AffineTransform& t) override { modelView = t; }
    void drawQuads(unsigned texture, BlendMode blend, const Vertex* vertices, int quadCount) override
    {
        RecordingDevice::drawQuads(texture, blend, vertices, quadCount);
        for (int i = 0; i < quadCount * 4; ++i) {
            Vertex v = vertices[i];
            const Vec2 at = modelView.apply(Vec2(v.x, v.y));
            v.x = at.x;
            v.y = at.y;
            frame.push_back(v);
        }
    }
    AffineTransform modelView;
    void draw(Primitive primitive, unsigned texture, BlendMode blend, const Vertex* vertices, int count) override
    {
        RecordingDevice::draw(primitive, texture, blend, vertices, count);
        ++otherDraws;
    }
    std::vector<Vertex> frame;
    int otherDraws = 0;
};

class FramePlatform : public HeadlessPlatform {
public:
    GraphicsDevice& graphics() override { return device; }
    FrameDevice device;
};

// Texture coordinates and colours exactly; places within rounding, as a model-view that
// carries recorded quads to a moved parent lands them.
bool sameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Vertex &p = a[i], &q = b[i];
        if (std::abs(p.x - q.x) > 1e-3f || std::abs(p.y - q.y) > 1e-3f || p.u != q.u || p.v != q.v || p.r != q.r ||
            p.g != q.g || p.b != q.b || p.a != q.a)
            return false;
    }
    return true;
}

// The quads of a frame that reach the 480 x 320 screen: a recording sent through the
// model-view leaves the clipping of the rest to the device.
std::vector<Vertex> onScreen(const std::vector<Vertex>& frame)
{
    std::vector<Vertex> kept;
    for (std::size_t q = 0; q + 4 <= frame.size(); q += 4) {
        float minX = frame[q].x, maxX = minX, minY = frame[q].y, maxY = minY;
        for (std::size_t i = q; i < q + 4; ++i) {
            minX = std::min(minX, frame[i].x);
            maxX = std::max(maxX, frame[i].x);
            minY = std::min(minY, frame[i].y);
            maxY = std::max(maxY, frame[i].y);
        }
        if (maxX >= 0 && minX <= 480 && maxY >= 0 && minY <= 320)
            kept.insert(kept.end(), frame.begin() + static_cast<std::ptrdiff_t>(q),
                        frame.begin() + static_cast<std::ptrdiff_t>(q + 4));
    }
    return kept;
}

// A sprite that counts how often it is really drawn.
class CountedSprite : public Sprite {
public:
    static CountedSprite* make(const std::string& file)
    {
        auto* s = createAutoreleased<CountedSprite>();
        s->initWithFile(file);
        return s;
    }
    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override
    {
        ++draws;
        Sprite::draw(renderer, worldTransform, opacity);
    }
    int draws = 0;
};

// A node that draws a line: a subtree holding it cannot be replayed.
class LineNode : public Node {
public:
    static LineNode* make() { return createAutoreleased<LineNode>(); }
    void draw(Renderer& renderer, const AffineTransform& worldTransform, float) override
    {
        const Vec2 points[2] = {Vec2(0, 0), Vec2(50, 50)};
        renderer.drawLines(worldTransform, points, 2, 1.0f, Color4B{255, 255, 255, 255}, false);
    }
};

// A board as the HUD has them: a holder, its picture, an icon and a caption.
struct Board {
    Node* holder;
    CountedSprite* picture;
    Sprite* icon;
    Label* caption;

    static Board make(bool cached)
    {
        Board b{Node::create(), CountedSprite::make("board.png"), Sprite::create("icon.png"),
                Label::create("      45", "Cache.ttf", 14)};
        b.holder->setPosition(100, 200);
        b.holder->addChild(b.picture);
        b.icon->setPosition(-30, 0);
        b.holder->addChild(b.icon, 1);
        b.holder->addChild(b.caption, 2);
        b.holder->setDrawingCached(cached);
        return b;
    }
};

} // namespace

class DrawCacheTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        Director::shared().setPlatform(&framePlatform_);
        writePng("sd", "board.png", 88, 28);
        writePng("sd", "icon.png", 24, 24);
        writePng("sd", "other.png", 8, 8);
        std::filesystem::create_directories(root() / "fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root() / "fonts" / "Cache.ttf");
    }

    std::vector<Vertex> frame(Node* node, const AffineTransform& parent, float opacity)
    {
        FrameDevice& d = framePlatform_.device;
        d.frame.clear();
        Renderer& r = frameRenderer_;
        r.beginFrame(Rect(0, 0, 480, 320), Size(480, 320));
        node->visit(r, parent, opacity);
        r.endFrame();
        return d.frame;
    }

    FramePlatform framePlatform_;
    Renderer frameRenderer_{framePlatform_.device};
};

// Whatever changes, below the cached node or around it, it draws exactly what the same
// subtree without the cache draws; while nothing changes it sends its last quads again.
TEST_F(DrawCacheTest, ACachedSubtreeDrawsWhatAnUncachedOneDraws)
{
    Board cached = Board::make(true), plain = Board::make(false);
    AffineTransform parent;
    float opacity = 1.0f;
    struct Step {
        const char* name;
        std::function<void(Board&)> change;
    };
    const Step steps[] = {
        {"first frame", [](Board&) {}},
        {"nothing changed", [](Board&) {}},
        {"caption text", [](Board& b) { b.caption->setString("      44"); }},
        {"caption longer", [](Board& b) { b.caption->setString("      12345"); }},
        {"icon moved", [](Board& b) { b.icon->setPosition(-20, 3); }},
        {"icon turned", [](Board& b) { b.icon->setRotation(30); }},
        {"picture tinted",
         [](Board& b) {
             b.picture->setColor({200, 200, 200});
         }},
        {"holder faded", [](Board& b) { b.holder->setOpacity(128); }},
        {"icon hidden", [](Board& b) { b.icon->setVisible(false); }},
        {"icon shown", [](Board& b) { b.icon->setVisible(true); }},
        {"picture flipped", [](Board& b) { b.picture->setFlipX(true); }},
        {"picture rect", [](Board& b) { b.picture->setTextureRect(Rect(0, 0, 40, 28)); }},
        {"icon texture", [](Board& b) { b.icon->setTexture(TextureCache::shared().addImage("other.png")); }},
        {"icon blended", [](Board& b) { b.icon->setBlendMode(BlendMode::Additive); }},
        {"child added", [](Board& b) { b.holder->addChild(Sprite::create("icon.png"), 3); }},
        {"icon brought forward", [](Board& b) { b.holder->reorderChild(b.icon, 5); }},
        {"icon removed", [](Board& b) { b.holder->removeChild(b.icon, true); }},
        {"holder moved", [](Board& b) { b.holder->setPosition(110, 190); }},
        {"holder scaled", [](Board& b) { b.holder->setScale(1.5f); }},
        {"parent moved", [&](Board&) { parent.tx = 7; }},
        {"parent faded", [&](Board&) { opacity = 0.5f; }},
        {"nothing changed again", [](Board&) {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(cached);
        step.change(plain);
        const std::vector<Vertex> got = frame(cached.holder, parent, opacity);
        const std::vector<Vertex> want = frame(plain.holder, parent, opacity);
        ASSERT_FALSE(want.empty());
        EXPECT_TRUE(sameVertices(got, want));
    }
    const int draws = cached.picture->draws;
    for (int i = 0; i < 3; ++i)
        frame(cached.holder, parent, opacity);
    EXPECT_EQ(draws, cached.picture->draws) << "an unchanged subtree is not visited";
    cached.caption->setString("      1");
    frame(cached.holder, parent, opacity);
    EXPECT_EQ(draws + 1, cached.picture->draws) << "a change below brings the visit back";
}

// A subtree that draws lines or meshes cannot be kept as quads: it is visited every frame.
TEST_F(DrawCacheTest, LinesMakeTheSubtreeDrawEveryFrame)
{
    Board board = Board::make(true);
    board.holder->addChild(LineNode::make());
    for (int i = 0; i < 3; ++i)
        frame(board.holder, AffineTransform(), 1.0f);
    EXPECT_EQ(3, framePlatform_.device.otherDraws);
    EXPECT_EQ(3, board.picture->draws);
}

// Replayed, the quads of one texture go out together when no quad they pass over lies
// under them; quads that overlap keep their order.
TEST_F(DrawCacheTest, ReplayJoinsRunsOfATextureOnlyPastQuadsTheyDoNotCover)
{
    struct Case {
        const char* name;
        float secondBoardX;
        int replayDrawCalls;
    };
    for (const Case& c : {Case{"apart", 300.0f, 2}, Case{"under the caption", 120.0f, 3}}) {
        SCOPED_TRACE(c.name);
        Node* holder = Node::create();
        Sprite* first = Sprite::create("board.png");
        first->setPosition(100, 100);
        Label* caption = Label::create("45", "Cache.ttf", 14);
        caption->setPosition(100, 100);
        Sprite* second = Sprite::create("board.png");
        second->setPosition(c.secondBoardX, 100);
        holder->addChild(first);
        holder->addChild(caption);
        holder->addChild(second);
        holder->setDrawingCached(true);

        const std::vector<Vertex> recorded = frame(holder, AffineTransform(), 1.0f);
        const unsigned before = framePlatform_.device.stats().drawCalls;
        const std::vector<Vertex> replayed = frame(holder, AffineTransform(), 1.0f);
        EXPECT_EQ(framePlatform_.device.stats().drawCalls - before, static_cast<unsigned>(c.replayDrawCalls));

        // Recorded: first board, caption, second board; the last four vertices are the second board's.
        ASSERT_EQ(recorded.size(), replayed.size());
        const std::vector<Vertex> secondBoard(recorded.end() - 4, recorded.end());
        std::vector<Vertex> expected = recorded;
        if (c.replayDrawCalls == 2) {
            expected.erase(expected.end() - 4, expected.end());
            expected.insert(expected.begin() + 4, secondBoard.begin(), secondBoard.end());
        }
        EXPECT_TRUE(sameVertices(replayed, expected));
    }
}

// A camera panning and zooming over a kept subtree: it is not visited again, draws what
// the same subtree without the cache draws (a part that was off the screen when it was
// recorded included), and sends nothing once it is wholly off the screen.
TEST_F(DrawCacheTest, UnderAMovingParentTheRecordingIsSentWhereTheParentNowIs)
{
    Board cached = Board::make(true), plain = Board::make(false);
    for (Board* b : {&cached, &plain}) {
        Sprite* far = Sprite::create("board.png");
        far->setPosition(1500, 0);
        b->holder->addChild(far);
    }
    frame(cached.holder, AffineTransform(), 1.0f);
    const int draws = cached.picture->draws;
    struct Case {
        const char* name;
        AffineTransform parent;
    };
    const Case cases[] = {
        {"panned", {1, 0, 0, 1, -1400, 10}},
        {"zoomed out", {0.5f, 0, 0, 0.5f, -600, 5}},
        {"turned", {0.8f, -0.6f, 0.6f, 0.8f, 40, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vertex> got = onScreen(frame(cached.holder, c.parent, 1.0f));
        const std::vector<Vertex> want = frame(plain.holder, c.parent, 1.0f);
        ASSERT_FALSE(want.empty());
        EXPECT_TRUE(sameVertices(got, want));
    }
    EXPECT_EQ(draws, cached.picture->draws);

    const unsigned before = framePlatform_.device.stats().drawCalls;
    EXPECT_TRUE(frame(cached.holder, AffineTransform{1, 0, 0, 1, 1e5f, 0}, 1.0f).empty());
    EXPECT_EQ(framePlatform_.device.stats().drawCalls, before);
}

// Scenery in short recordings, moving with the camera, joins the quads around it in one draw
// call instead of a call of its own each.
TEST_F(DrawCacheTest, ShortRecordingsUnderAMovingParentShareOneDrawCall)
{
    auto scenery = [](bool cached) {
        Node* level = Node::create();
        for (float x : {40.0f, 300.0f}) {
            Node* holder = Node::create();
            Sprite* tree = Sprite::create("other.png");
            tree->setPosition(x, 60);
            holder->addChild(tree);
            holder->setDrawingCached(cached);
            level->addChild(holder);
        }
        return level;
    };
    Node* cached = scenery(true);
    Node* plain = scenery(false);
    frame(cached, AffineTransform(), 1.0f);
    const AffineTransform panned{1.5f, 0, 0, 1.5f, -20, 7};
    const unsigned before = framePlatform_.device.stats().drawCalls;
    const std::vector<Vertex> got = frame(cached, panned, 1.0f);
    EXPECT_EQ(1u, framePlatform_.device.stats().drawCalls - before);
    EXPECT_TRUE(sameVertices(got, frame(plain, panned, 1.0f)));
}
