/*
 * Drives the Director frame by frame on a fake platform and checks scene changes, input, frame
 * drawing, the stats label and idle time. Scenes carry journal nodes that write their enter,
 * finish, draw, exit and destruction into one list, so a test can compare the order of events
 * across two scenes. Time moves only through frames(), which makes fades and timers exact to the
 * frame. The View test at the end stands apart and checks the mapping from window to design area
 * by numbers.
 */
#include "StageFixture.h"

#include "engine/actions/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <unistd.h>

#include <filesystem>
#include <limits>

using engine::Director;
using engine::Scene;

namespace {

// The journal is shared by all scenes a test makes, so its order is the order of events between
// them. Nodes keep a pointer to it and write to it even as they are destroyed.
class Scenes : public StageFixture {
protected:
    std::vector<std::string> journal;

    // A scene holding one journal node, so its life shows in the journal.
    Scene* makeScene(const char* name)
    {
        Scene* s = Scene::create();
        s->addChild(JournalNode::create(name, &journal));
        return s;
    }
    // The journal without the draws.
    std::vector<std::string> life() const
    {
        // Draw lines depend on how many frames ran, so they are left out where exact life events
        // are compared.
        std::vector<std::string> out;
        for (const std::string& line : journal)
            if (line.find(":draw") == std::string::npos)
                out.push_back(line);
        return out;
    }
    bool saw(const std::string& line) const { return std::find(journal.begin(), journal.end(), line) != journal.end(); }
    // Alpha of the full-screen black quad drawn over the scene in the last frame, or -1.
    int overlayAlpha() const
    {
        // The overlay is drawn last, so it is looked for in the last four vertices. They must be
        // black and span (0, 0) to (480, 320); otherwise some other quad came last and the answer
        // is -1, which no real alpha can be.
        const auto& q = platform_.device.lastQuads;
        if (q.size() < 4)
            return -1;
        const engine::Vertex& v = q[q.size() - 4];
        const engine::Vertex& top = q[q.size() - 1];
        if (v.r != 0 || v.g != 0 || v.b != 0 || v.x != 0 || v.y != 0 || top.x != 480 || top.y != 320)
            return -1;
        return v.a;
    }
};

TEST_F(Scenes, FadeGoesThroughBlackWithInputOffAndHandsOverHalfWay)
{
    Director& d = Director::shared();
    d.runWithScene(makeScene("old"));
    frames(1);
    // Drops the old scene's own enter and finish, so that the lists below hold only what the fade
    // caused.
    journal.clear();
    Scene* next = makeScene("new");
    // At 60 frames a second, 0.5 s is 30 frames: 15 to darken and 15 to lighten.
    d.replaceSceneWithFade(next, 0.5f);
    EXPECT_TRUE(d.isInTransition());
    EXPECT_FALSE(d.touchDispatcher().isEnabled());

    frames(8); // 0.133 s: old scene, darkening
    EXPECT_NE(d.runningScene(), next);
    // After 8 of 15 darkening frames the alpha is 8 / 15 * 255 = 136.
    EXPECT_NEAR(overlayAlpha(), 8 / 15.0 * 255, 2);
    EXPECT_TRUE(life().empty());

    frames(7); // 0.25 s: the new scene takes over under full black
    EXPECT_EQ(d.runningScene(), next);
    EXPECT_TRUE(next->isRunning());
    // At the handover the new scene has entered but not finished entering, and the old one has not
    // left yet.
    EXPECT_EQ(life(), (std::vector<std::string>{"new:enter"}));
    EXPECT_FALSE(d.touchDispatcher().isEnabled());

    frames(7); // lightening again
    // Frame 22 of 30 leaves 8 of the 15 lightening frames, so the alpha is 136 again.
    EXPECT_NEAR(overlayAlpha(), 8 / 15.0 * 255, 2);
    EXPECT_FALSE(saw("old:exit"));

    frames(8); // 0.5 s: done
    EXPECT_FALSE(d.isInTransition());
    EXPECT_TRUE(d.touchDispatcher().isEnabled());
    EXPECT_EQ(overlayAlpha(), -1);
    // The old scene exits only when the fade ends, before the new one gets its finish, and is
    // destroyed last.
    EXPECT_EQ(life(), (std::vector<std::string>{"new:enter", "old:exit", "new:finish", "old:gone"}));
}

TEST_F(Scenes, AReplacementDuringAFadeFinishesItFirst)
{
    Director& d = Director::shared();
    d.runWithScene(makeScene("a"));
    d.replaceSceneWithFade(makeScene("b"));
    frames(5);
    Scene* c = makeScene("c");
    d.replaceSceneWithFade(c);
    // No frame has run since the second call, so that call itself must complete the first fade:
    // "a" leaves, and "b" enters and finishes before it is replaced in turn.
    EXPECT_TRUE(saw("a:exit"));
    EXPECT_TRUE(saw("b:enter"));
    EXPECT_TRUE(saw("b:finish"));
    frames(30);
    EXPECT_EQ(d.runningScene(), c);
    EXPECT_TRUE(saw("b:gone"));
    EXPECT_TRUE(saw("a:gone"));
    EXPECT_TRUE(d.touchDispatcher().isEnabled());
}

TEST_F(Scenes, PlainReplacementSwapsAtOnceAndFreesTheOldSceneAfterTheFrame)
{
    Director& d = Director::shared();
    d.runWithScene(makeScene("a"));
    frames(1);
    journal.clear();
    Scene* b = makeScene("b");
    d.replaceScene(b);
    EXPECT_EQ(d.runningScene(), b);
    // All three events happen inside the call. "a:gone" is missing because the old scene lives on
    // until the frame ends.
    EXPECT_EQ(life(), (std::vector<std::string>{"a:exit", "b:enter", "b:finish"}));
    frames(1);
    EXPECT_TRUE(saw("a:gone"));
}

TEST_F(Scenes, AnOldScenesCallbackMayReplaceItSafely)
{
    Director& d = Director::shared();
    Scene* a = makeScene("a");
    d.runWithScene(a);
    int after = 0;
    // The callback holds a plain pointer to its own scene and reads it after replacing it, so the
    // Director must keep that scene alive until the callback returns. Since `after` starts at 0,
    // the final 1 also proves that the callback ran.
    a->scheduleOnce(
        "leave",
        [&, a](float) {
            d.replaceScene(makeScene("b"));
            // Still alive until the frame ends.
            after = static_cast<int>(a->children().size());
        },
        0.1f);
    frames(10);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(saw("a:gone"));
}

TEST_F(Scenes, LayersHearInputOnlyWhileTheirSceneRuns)
{
    struct BackLayer : engine::Layer {
        int backs = 0;
        void keyBackClicked() override { ++backs; }
    };
    Director& d = Director::shared();
    auto* layer = new BackLayer();
    layer->init();
    layer->autorelease();
    layer->setKeypadEnabled(true);
    // Keeps the layer alive after its scene is replaced, when its counter is read once more.
    layer->retain();
    d.touchDispatcher().dispatchBackKey();
    EXPECT_EQ(layer->backs, 0) << "not running yet";

    Scene* a = Scene::create();
    a->addChild(layer);
    d.runWithScene(a);
    d.touchDispatcher().dispatchBackKey();
    EXPECT_EQ(layer->backs, 1);

    // The press while the keypad is off is lost, not saved up: three presses on the running layer
    // give only two calls.
    layer->setKeypadEnabled(false);
    d.touchDispatcher().dispatchBackKey();
    layer->setKeypadEnabled(true);
    d.touchDispatcher().dispatchBackKey();
    EXPECT_EQ(layer->backs, 2);

    d.replaceScene(Scene::create());
    d.touchDispatcher().dispatchBackKey();
    EXPECT_EQ(layer->backs, 2) << "left with its scene";
    layer->release();
}

TEST_F(Scenes, LayerTouchesAndTiltFollowTheRunningFlagToo)
{
    struct InputLayer : engine::Layer {
        int touches = 0, tilts = 0;
        // Adds the size of the set, so two fingers count as 2 however they are grouped into calls.
        void touchesBegan(const engine::TouchSet& set) override { touches += static_cast<int>(set.size()); }
        void didAccelerate(const engine::Acceleration&) override { ++tilts; }
    };
    Director& d = Director::shared();
    auto* layer = new InputLayer();
    layer->init();
    layer->autorelease();
    layer->setTouchEnabled(true);
    layer->setAccelerometerEnabled(true);
    Scene* a = Scene::create();
    a->addChild(layer);
    d.runWithScene(a);

    const int ids[] = {1, 2};
    const float xs[] = {10, 20}, ys[] = {10, 20};
    auto touchAndTilt = [&] {
        d.touchDispatcher().touchesBegin(2, ids, xs, ys);
        // Ends both touches, so that the same ids can begin again on the next run.
        d.touchDispatcher().touchesEnd(2, ids, xs, ys);
        d.touchDispatcher().dispatchAcceleration({0.1, 0, -1, 0});
    };
    touchAndTilt();
    EXPECT_EQ(layer->touches, 2);
    EXPECT_EQ(layer->tilts, 1);

    // Touch and tilt are switched separately: the tilts go on to 2 while the touches stay at 2.
    layer->setTouchEnabled(false);
    touchAndTilt();
    EXPECT_EQ(layer->touches, 2);
    EXPECT_EQ(layer->tilts, 2);

    layer->setTouchEnabled(true);
    // The parent may hold the last reference, so the layer is retained before it is taken out.
    // Both inputs are still enabled then; leaving the stage alone must silence them.
    layer->retain();
    layer->removeFromParent();
    touchAndTilt();
    EXPECT_EQ(layer->touches, 2) << "off the stage";
    EXPECT_EQ(layer->tilts, 2);
    layer->release();
}

TEST_F(Scenes, EndAndResetReturnToAFreshDirector)
{
    Director& d = Director::shared();
    d.runWithScene(makeScene("a"));
    // An interval other than the default, so that the return to 1/60 below proves a reset.
    d.setAnimationInterval(1.0 / 30);
    d.end();
    EXPECT_TRUE(d.hasEnded());
    d.reset();
    EXPECT_FALSE(d.hasEnded());
    EXPECT_EQ(d.runningScene(), nullptr);
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 60);
    // No frame runs after end(), so the scene must have left and been freed by end() or reset()
    // themselves.
    EXPECT_TRUE(saw("a:exit"));
    EXPECT_TRUE(saw("a:gone"));
}

TEST_F(Scenes, FramesDrawTheDesignAreaInTheViewport)
{
    view_.setFrameSize(engine::Size(1136, 640));
    Director::shared().runWithScene(makeScene("a"));
    frames(1);
    EXPECT_TRUE(saw("a:draw"));
    EXPECT_EQ(platform_.framesPresented(), 1u);
    EXPECT_EQ(platform_.device.projection(), engine::Size(480, 320));
    const engine::Rect vp = platform_.device.viewport();
    // The scale is the smaller of 1136 / 480 = 2.37 and 640 / 320 = 2. The picture is then 480 * 2
    // = 960 wide, and half of the 176 pixels left over gives the origin 88.
    EXPECT_NEAR(vp.size.width, 960, 1);
    EXPECT_NEAR(vp.size.height, 640, 1);
    EXPECT_NEAR(vp.origin.x, 88, 1);
}

TEST_F(Scenes, StatsNeedAFontThenShowTheFrameRateWithoutAnUploadEveryFrame)
{
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("engine-stats-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root / "fonts" / "Stats.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    platform_.setAssetRoot(root.string());
    // The stats font's glyph sheet stays for the process, as the font does.
    ASSERT_NE(engine::FontCache::shared().sheet("Stats.ttf", 12), nullptr);
    // Counted again now that the sheet exists, so that the sheet belongs to the starting state.
    liveAtStart_ = engine::Ref::liveCount();
    Director& d = Director::shared();
    d.runWithScene(makeScene("a"));
    d.setDisplayStats(true);
    {
        engine::LogCapture log;
        frames(30);
        // Without a font the stats are skipped silently: no label, and no log line on each frame.
        EXPECT_EQ(d.statsLabel(), nullptr);
        EXPECT_TRUE(log.lines().empty());
    }

    d.setStatsFont("Stats.ttf");
    frames(1);
    const unsigned uploadsBefore = platform_.device.stats().textureUploads;
    frames(60);
    ASSERT_NE(d.statsLabel(), nullptr);
    EXPECT_EQ(d.statsLabel()->string(), "60.0");
    // Sixty frames may cost at most 5 uploads; a label that rendered its text anew each frame
    // would need about 60.
    EXPECT_LE(platform_.device.stats().textureUploads - uploadsBefore, 5u);
    EXPECT_EQ(d.statsLabel()->boundingBox().origin, engine::Vec2(2, 2));
    d.setDisplayStats(false);
    EXPECT_EQ(d.statsLabel(), nullptr);
    std::filesystem::remove_all(root);
}

TEST_F(Scenes, AFrameIsDrawnOnlyWhenThePictureCanDiffer)
{
    Director& d = Director::shared();
    Scene* scene = Scene::create();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    d.runWithScene(scene);
    // Runs n frames and returns the frames presented and the draw calls made. The presented count
    // is taken as a difference, because resetStats() is called on the device and the count is the
    // platform's.
    const auto drawsOf = [this](int n) {
        const unsigned presented = platform_.framesPresented();
        platform_.device.resetStats();
        frames(n);
        return std::pair(platform_.framesPresented() - presented, platform_.device.stats().drawCalls);
    };
    frames(1);
    // At rest nothing is drawn or presented, and the host may sleep until an event.
    EXPECT_EQ(drawsOf(30), std::pair(0u, 0u));
    EXPECT_EQ(d.idleTime(), std::numeric_limits<double>::infinity());

    struct Case {
        const char* name;
        std::function<void()> change;
        unsigned expectedDrawn; // of the next 3 frames
    };
    const float x = 10, y = 10;
    int id = 1;
    // The rows share one scene and run in order. The second relies on the position set by the
    // first, and the node stays hidden from the third on, so the move over 2 frames shows that
    // even a hidden node's action causes drawing. The fade has to be last, because it gives up the
    // scene that the other rows point to.
    const Case cases[] = {
        {"moved", [&] { node->setPosition(5, 5); }, 1},
        {"moved to where it is", [&] { node->setPosition(5, 5); }, 0},
        {"hidden", [&] { node->setVisible(false); }, 1},
        {"a child added", [&] { scene->addChild(engine::Node::create()); }, 1},
        {"a node that is not on the screen changed", [&] { engine::Node::create()->setPosition(1, 1); }, 0},
        {"a touch", [&] { d.touchDispatcher().touchesBegin(1, &id, &x, &y); }, 1},
        {"the back key", [&] { d.touchDispatcher().dispatchBackKey(); }, 1},
        {"asked by the host", [&] { d.setNeedsRedraw(); }, 1},
        {"a new window size", [&] { platform_.setFrameSize(320, 200); }, 1},
        {"a move over 2 frames", [&] { node->runAction(engine::MoveBy::create(2 * kDt, engine::Vec2(4, 0))); }, 2},
        {"a fade to another scene", [&] { d.replaceSceneWithFade(Scene::create(), 2 * kDt); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets the previous row's change be drawn first, so that only this row's frames are
        // counted.
        frames(3);
        c.change();
        EXPECT_EQ(drawsOf(3).first, c.expectedDrawn);
    }
    // Lifts the finger put down by the touch row, so that it does not stay down in the shared
    // dispatcher.
    d.touchDispatcher().touchesEnd(1, &id, &x, &y);
}

TEST_F(Scenes, IdleTimeIsZeroWhileAnythingRunsEachFrameAndTheNextTimerOtherwise)
{
    Director& d = Director::shared();
    Scene* scene = Scene::create();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    d.runWithScene(scene);
    frames(2);
    node->schedule(
        "clock", [](float) {}, 1.0f);
    frames(1);
    // One frame of the 1 s timer has passed, which leaves 1 - 1/60 s to sleep.
    EXPECT_NEAR(d.idleTime(), 1.0 - kDt, 1e-6);
    node->runAction(engine::MoveBy::create(1.0f, engine::Vec2(1, 0)));
    // A new action counts at once, before any frame has run.
    EXPECT_EQ(d.idleTime(), 0.0);
    node->stopAllActions();
    frames(1);
    node->scheduleUpdate();
    frames(1);
    EXPECT_EQ(d.idleTime(), 0.0);
    node->unscheduleUpdate();
    d.pause();
    frames(1);
    // The timer is still scheduled, but while paused it cannot fire, so there is nothing to wake
    // up for.
    EXPECT_EQ(d.idleTime(), std::numeric_limits<double>::infinity());
    d.resume();
}

TEST(View, ScalesUniformlyAndMapsWindowPixelsToDesignPoints)
{
    struct Case {
        engine::Size frame, design;
        float scale;
        engine::Vec2 offset;
        engine::Vec2 pixel, point;
    };
    // Window pixels count down from the top and design points up from the bottom, so pixel (0, 0)
    // is point (0, 320). In the last row the width decides: 1024 / 480 = 2.13 is less than 768 /
    // 320 = 2.4, and the picture, 682.7 high, leaves 42.7 pixels above and below.
    const Case cases[] = {
        {{480, 320}, {480, 320}, 1.0f, {0, 0}, {0, 0}, {0, 320}},
        {{960, 640}, {480, 320}, 2.0f, {0, 0}, {960, 640}, {480, 0}},
        {{1136, 640}, {480, 320}, 2.0f, {88, 0}, {88, 320}, {0, 160}},
        {{1024, 768}, {480, 320}, 1024.0f / 480, {0, (768 - 320 * 1024.0f / 480) / 2}, {512, 384}, {240, 160}},
    };
    for (const Case& c : cases) {
        engine::View v;
        v.setFrameSize(c.frame);
        v.setDesignResolutionSize(c.design.width, c.design.height);
        EXPECT_NEAR(v.scale(), c.scale, 1e-4);
        EXPECT_NEAR(v.offset().x, c.offset.x, 1e-3);
        EXPECT_NEAR(v.offset().y, c.offset.y, 1e-3);
        EXPECT_NEAR(v.viewport().size.width, c.design.width * c.scale, 1e-2);
        const engine::Vec2 p = v.frameToDesign(c.pixel);
        EXPECT_NEAR(p.x, c.point.x, 1e-3);
        EXPECT_NEAR(p.y, c.point.y, 1e-3);
    }
}

} // namespace
