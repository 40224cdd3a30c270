/*
 * Steps the director frame by frame and checks when timed callbacks, per-frame updates and actions
 * run, and in what order. The fixture makes an empty scene the running one, and most tests hang
 * their nodes in it, because a node outside the running scene gets no time. Callbacks write to
 * local counters or lists, which the test compares after a known number of 1/60 s frames. The last
 * test counts allocations instead of calls.
 */
#include "../AllocationCount.h"
#include "StageFixture.h"

#include "engine/actions/MoveActions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

using engine::Director;
using engine::Node;

namespace {

class Scheduling : public StageFixture {
protected:
    void SetUp() override
    {
        // The base set-up must come first: it resets the director and gives it the platform and
        // view that running a scene relies on.
        StageFixture::SetUp();
        scene = engine::Scene::create();
        Director::shared().runWithScene(scene);
    }
    Node* addNode()
    {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(Scheduling, IntervalCallbacksKeepTimeAndCountTheirRepeats)
{
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        std::vector<int> expectedFrames; // frames (1-based) on which the callback runs
    };
    // The repeat count leaves out the first run, so 2 means three runs: 0.5 s is 30 frames, giving
    // 30, 60 and 90. A delay stands in for the first interval: 0.25 s is frame 15, and the single
    // repeat follows 60 frames later, on 75.
    const Case cases[] = {
        {"one second clock", 1.0f, Node::kRepeatForever, 0.0f, 200, {60, 120, 180}},
        {"every frame", 0.0f, Node::kRepeatForever, 0.0f, 3, {1, 2, 3}},
        {"two repeats run three times", 0.5f, 2, 0.0f, 200, {30, 60, 90}},
        {"delay before the first run", 1.0f, 1, 0.25f, 200, {15, 75}},
        {"once after a delay", 0.0f, 0, 2.0f, 200, {120}},
    };
    for (const Case& c : cases) {
        Node* n = addNode();
        std::vector<int> ran;
        int frame = 0;
        n->schedule(
            "cb", [&](float) { ran.push_back(frame); }, c.interval, c.repeat, c.delay);
        // The callback captures frame by reference, so it records the number of the frame being
        // stepped.
        for (frame = 1; frame <= c.frames; ++frame)
            frames(1);
        EXPECT_EQ(ran, c.expectedFrames) << c.name;
        // The callback refers to ran and frame, which end with this pass of the loop, so its node
        // has to leave the scene before then.
        n->removeFromParent();
    }
}

TEST_F(Scheduling, CallbackGetsTheTimeSinceItsLastRun)
{
    Node* n = addNode();
    float got = 0;
    n->schedule(
        "cb", [&](float dt) { got = dt; }, 0.5f);
    // 30 frames of 1/60 s make up the 0.5 s interval, so the callback is handed the whole 0.5 and
    // not the length of the last frame.
    frames(30);
    EXPECT_NEAR(got, 0.5f, 1e-4);
}

TEST_F(Scheduling, UpdatesRunByPriorityBeforeTimedCallbacks)
{
    std::vector<std::string> order;
    struct Updating : Node {
        std::vector<std::string>* order = nullptr;
        std::string name;
        void update(float) override { order->push_back(name); }
    };
    auto make = [&](const char* name, int priority) {
        auto* u = new Updating();
        u->order = &order;
        u->name = name;
        // Hands the reference from new to the pool, which leaves the scene as the lasting owner.
        u->autorelease();
        scene->addChild(u);
        u->scheduleUpdate(priority);
        return u;
    };
    Node* timed = addNode();
    timed->schedule(
        "t", [&](float) { order.push_back("timer"); }, 0.0f);
    // The order of these calls differs from the order of the priorities: 5 is registered before
    // -3. Only the two zeros fall back on the order they were added in. The timer was scheduled
    // before any of them and still runs last.
    make("late", 5);
    make("first", -3);
    make("zero-a", 0);
    make("zero-b", 0);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "zero-a", "zero-b", "late", "timer"}));
}

TEST_F(Scheduling, CallbacksMayScheduleAndUnscheduleDuringTheFrame)
{
    Node* a = addNode();
    Node* b = addNode();
    int aRuns = 0, bRuns = 0, lateRuns = 0;
    a->schedule(
        "a",
        [&](float) {
            ++aRuns;
            b->unschedule("b");
            // This drops the callback that is running now. The lambda goes on to use its captures,
            // so the scheduler has to keep the function alive until it returns.
            a->unschedule("a");
            a->schedule(
                "late", [&](float) { ++lateRuns; }, 0.0f);
        },
        0.0f);
    b->schedule(
        "b", [&](float) { ++bRuns; }, 0.0f);
    frames(1);
    EXPECT_EQ(aRuns, 1);
    EXPECT_EQ(bRuns, 0) << "unscheduled earlier in the same frame";
    EXPECT_EQ(lateRuns, 0) << "added during the frame, runs from the next";
    frames(2);
    EXPECT_EQ(aRuns, 1);
    EXPECT_EQ(lateRuns, 2);
}

TEST_F(Scheduling, ACallbackMayRemoveAndFreeItsOwnNode)
{
    Node* n = addNode();
    int runs = 0;
    n->schedule(
        "bye",
        [&runs, n](float) {
            ++runs;
            n->removeFromParent();
        },
        0.0f);
    // Drops the pool's hold on the node, so the scene's is the last one and removeFromParent frees
    // the node while its own callback is still running.
    engine::AutoreleasePool::shared().drain();
    frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(Scheduling, PausingATargetStopsItsCallbacksAndActionsUntilResumed)
{
    Node* n = addNode();
    int ticks = 0, updates = 0;
    struct Updating : Node {
        int* updates = nullptr;
        void update(float) override { ++*updates; }
    };
    n->schedule(
        "tick", [&](float) { ++ticks; }, 0.0f);
    // 60 units in 1 s is one unit a frame, so x equals the number of frames that were not paused:
    // 10 before the pause, 20 at the end.
    n->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    auto* u = new Updating();
    u->updates = &updates;
    u->autorelease();
    n->addChild(u);
    u->scheduleUpdate();

    frames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(n->position().x, 10, 1e-3);

    n->pauseSchedulerAndActions();
    EXPECT_TRUE(n->isSchedulerAndActionsPaused());
    frames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(n->position().x, 10, 1e-3);
    EXPECT_EQ(updates, 20) << "a child is not paused with its parent";

    // Set up while paused: waits too.
    int late = 0;
    n->schedule(
        "late", [&](float) { ++late; }, 0.0f);
    frames(1);
    EXPECT_EQ(late, 0);

    n->resumeSchedulerAndActions();
    frames(10);
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(late, 10);
    EXPECT_NEAR(n->position().x, 20, 1e-3);
}

TEST_F(Scheduling, ANodeOutsideTheRunningSceneWaitsUntilItEnters)
{
    Node* n = Node::create();
    // No parent owns the node during the first frames, so the test holds it itself; the release at
    // the end matches this.
    n->retain();
    int ticks = 0;
    n->schedule(
        "tick", [&](float) { ++ticks; }, 0.0f);
    n->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    frames(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(n->position().x, 0);
    scene->addChild(n);
    frames(5);
    EXPECT_EQ(ticks, 5);
    // The action's time starts on entering: five frames give x 5, and the five frames spent
    // outside add nothing.
    EXPECT_NEAR(n->position().x, 5, 1e-3);
    n->removeFromParent();
    n->release();
}

TEST_F(Scheduling, ADirectorPauseFreezesEverythingButStillDrawsWhatChanges)
{
    Node* n = addNode();
    int ticks = 0;
    n->schedule(
        "tick", [&](float) { ++ticks; }, 0.0f);
    Director::shared().pause();
    frames(5);
    EXPECT_EQ(ticks, 0);
    // Five paused frames present a single picture, since nothing changes after it. Moving the node
    // below calls for one more.
    EXPECT_EQ(platform_.framesPresented(), 1u);
    n->setPosition(3, 4);
    frames(1);
    EXPECT_EQ(platform_.framesPresented(), 2u);
    Director::shared().resume();
    frames(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(Scheduling, SteadyFramesAllocateNothingEvenThroughAFade)
{
    for (int i = 0; i < 20; ++i) {
        Node* n = addNode();
        n->schedule(
            "tick", [](float) {}, 0.0f);
        n->schedule(
            "clock", [](float) {}, 1.0f);
        n->scheduleUpdate();
        n->runAction(engine::MoveBy::create(100.0f, engine::Vec2(1, 0)));
    }
    engine::Scene* next = engine::Scene::create();
    next->addChild(Node::create());
    // Nothing else owns the next scene until the director takes it over, so it is held across the
    // frames in between.
    next->retain();
    // Two frames run before counting starts, so that what is set up on the first frames is not
    // counted.
    frames(2);
    long before = alloc_count::now();
    // 120 frames are 2 s, so the one second clocks also fire within the counted stretch.
    frames(120);
    EXPECT_EQ(alloc_count::now() - before, 0);

    Director::shared().replaceSceneWithFade(next, 0.5f);
    next->release();
    // Counting starts again after the call, so only the frames of the fade are measured and not
    // the setting up of it.
    before = alloc_count::now();
    // The 0.5 s fade takes 30 frames; the other ten let it finish and the new scene run.
    frames(40);
    EXPECT_EQ(Director::shared().runningScene(), next);
    EXPECT_EQ(alloc_count::now() - before, 0);
}

} // namespace
