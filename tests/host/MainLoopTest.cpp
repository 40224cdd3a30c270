/*
 * Runs the main loop on a simulated clock, so that seconds of pacing are checked without waiting
 * for them. FakeTime supplies the hooks: a frame adds its work to the clock, a sleep or an event
 * wait adds its length, and the step handed to each frame is stored. The tests then compare the
 * number of frames, the steps and the clock. The director is shared, so it is reset after each
 * test.
 */
#include "MainLoop.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using engine::Director;

namespace {

// A fake clock the loop reads and sleeps on; each frame costs `work` seconds of it.
struct FakeTime {
    double now = 100.0;
    double work = 0.0;
    double idle = 0.0;       // what the idle hook answers
    double eventAfter = 1e9; // an event cuts a wait for one short after this long
    double oversleep = 0.0;  // how much later than asked a sleep ends
    std::vector<float> dts;
    int eventWaits = 0;
    // The hooks hold a pointer to this object, so it must outlive the loop and must not be moved.
    // The default pump answers true, which means the window is still open.
    LoopHooks hooks(std::function<bool()> pump = [] { return true; })
    {
        return {[this](float dt) {
                    dts.push_back(dt);
                    now += work;
                },
                std::move(pump),
                [this] { return now; },
                [this](double s) { now += s + oversleep; },
                [this] { return idle; },
                [this](double s) {
                    ++eventWaits;
                    now += std::min(s, eventAfter);
                }};
    }
};

} // namespace

class MainLoopTest : public ::testing::Test {
protected:
    void TearDown() override { Director::shared().reset(); }
};

TEST_F(MainLoopTest, FrameAndTimeLimitsCountGameTime)
{
    struct Case {
        const char* name;
        LoopSettings settings;
        long long expectedFrames;
    };
    // The settings are headless, the frame limit and the time limit. 50 frames last 0.83 s, so
    // they end the third case before its 2 s. In the second, rounding in the sum of 1/60 s steps
    // must not let in a 121st frame.
    const Case cases[] = {
        {"600 frames", {true, 600, std::nullopt}, 600},
        {"2 s at 1/60 s is 120 frames, not 121", {true, std::nullopt, 2.0}, 120},
        {"the first limit reached wins", {true, 50, 2.0}, 50},
        {"paced frames stop after 1 s too", {false, std::nullopt, 1.0}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime time;
        EXPECT_EQ(c.expectedFrames, runMainLoop(Director::shared(), c.settings, time.hooks()));
        ASSERT_FALSE(time.dts.empty());
        EXPECT_NEAR(1.0 / 60.0, time.dts.back(), 1e-6);
    }
}

TEST_F(MainLoopTest, StopsWhenTheDirectorEndsOrTheWindowCloses)
{
    FakeTime ending;
    LoopHooks hooks = ending.hooks();
    hooks.frame = [&ending](float dt) {
        ending.dts.push_back(dt);
        if (ending.dts.size() == 5)
            Director::shared().end();
    };
    EXPECT_EQ(5, runMainLoop(Director::shared(), {true, 100, std::nullopt}, hooks));
    // An ended director would stop the next loop early, so it is reset before the second half.
    Director::shared().reset();

    FakeTime closing;
    int pumps = 0;
    const LoopHooks closes = closing.hooks([&pumps] { return ++pumps <= 3; });
    EXPECT_EQ(3, runMainLoop(Director::shared(), {false, 100, std::nullopt}, closes));
}

TEST_F(MainLoopTest, SlowFramesGetTheirRealTimeButAStallIsCapped)
{
    FakeTime slow;
    slow.work = 0.05; // each frame takes 50 ms
    runMainLoop(Director::shared(), {false, 4, std::nullopt}, slow.hooks());
    ASSERT_EQ(4u, slow.dts.size());
    // 50 ms of work is longer than 1/60 s, so the step is the time really passed. A later frame is
    // read because the first has no frame before it to measure.
    EXPECT_NEAR(0.05, slow.dts[2], 1e-6);

    FakeTime stalled;
    stalled.work = 3.0; // a dragged window
    runMainLoop(Director::shared(), {false, 3, std::nullopt}, stalled.hooks());
    EXPECT_NEAR(0.1, stalled.dts[2], 1e-6);
}

TEST_F(MainLoopTest, FramesKeepToTheRateWhenSleepsEndLate)
{
    struct Case {
        const char* name;
        double work;
        double oversleep;
    };
    // If each sleep were timed from the end of the one before, 1 ms of lateness would add up to
    // 0.12 s over 120 frames. The tolerance in that case is 5 ms, so a late sleep must shorten the
    // next.
    const Case cases[] = {
        {"on time", 0.004, 0.0},
        {"every sleep 1 ms late", 0.004, 0.001},
        {"a frame that takes nearly all of its interval", 0.016, 0.0005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime time;
        time.work = c.work;
        time.oversleep = c.oversleep;
        const double start = time.now;
        runMainLoop(Director::shared(), {false, 120, std::nullopt}, time.hooks());
        // 120 frames at 1/60 s: 2 s of clock, give or take one late sleep and one frame's work.
        EXPECT_NEAR(2.0, time.now - start, c.oversleep + c.work + 1e-9);
        for (float dt : time.dts)
            EXPECT_GE(dt, 1.0f / 60.0f - 1e-6f);
    }
}

TEST_F(MainLoopTest, ASlowSceneIsDrawnAtItsOwnRateOnScreenButHeadlessTimeStaysGameTime)
{
    engine::Scene* scene = engine::Scene::create();
    scene->setFrameInterval(1.0 / 30.0);
    Director::shared().runWithScene(scene);

    FakeTime onScreen;
    onScreen.work = 0.004;
    runMainLoop(Director::shared(), {false, std::nullopt, 1.0}, onScreen.hooks());
    // 1 s at the scene's 1/30 s gives 30 frames; the headless run below ignores the scene's
    // interval and gives 60.
    EXPECT_EQ(30u, onScreen.dts.size());
    EXPECT_NEAR(1.0 / 30.0, onScreen.dts.back(), 1e-6);

    FakeTime headless;
    runMainLoop(Director::shared(), {true, std::nullopt, 1.0}, headless.hooks());
    EXPECT_EQ(60u, headless.dts.size());
}

TEST_F(MainLoopTest, AScreenAtRestSleepsUntilAnEventOrItsNextTimerButNoLongerThanAFrameMayLast)
{
    struct Case {
        const char* name;
        double idle;
        double eventAfter;
        int expectedEventWaits;
        float expectedDt;
    };
    // The step read is the length of the wait before it: the idle time, cut to 0.1 s, or the time
    // until the event if that is shorter. With an idle time of 0 the event wait is not called.
    const Case cases[] = {
        {"something runs every frame: paced, never waiting on events", 0.0, 1e9, 0, 1.0f / 60.0f},
        {"a timer due in 50 ms", 0.05, 1e9, 4, 0.05f},
        {"nothing due: a stall's cap", std::numeric_limits<double>::infinity(), 1e9, 4, 0.1f},
        {"a click after 20 ms wakes it", std::numeric_limits<double>::infinity(), 0.02, 4, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime time;
        time.idle = c.idle;
        time.eventAfter = c.eventAfter;
        runMainLoop(Director::shared(), {false, 4, std::nullopt}, time.hooks());
        EXPECT_EQ(c.expectedEventWaits, time.eventWaits);
        ASSERT_EQ(4u, time.dts.size());
        EXPECT_NEAR(c.expectedDt, time.dts[3], 1e-6);
    }
}
