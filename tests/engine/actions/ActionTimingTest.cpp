/*
 * Steps actions frame by frame on a node in a running scene and checks where they stand at chosen
 * frames, when they end and in what order their call-backs fire. A frame lasts a sixtieth of a
 * second unless a test passes its own length, so a one-second action takes 60 frames. The later
 * tests change the set of running actions during a step, by stopping them, freeing their node or
 * starting new ones, and check who holds a running action.
 */
#include "tests/engine/scene/StageFixture.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"

#include <functional>

using namespace engine;

namespace {

class Actions : public StageFixture {
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        scene = Scene::create();
        Director::shared().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Runs frames, noting the frame number (1-based, counted from here) of each call-back.
    CallFunc* mark(std::vector<int>* into)
    {
        // The frame number is read when the call-back fires, not when it is made. The vector is
        // held by pointer, so it must outlive the action.
        return CallFunc::create([this, into] { into->push_back(frame); });
    }
    void run(int n)
    {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so a call-back fired in the first frame notes 1 and not 0.
            ++frame;
            frames(1);
        }
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
    int frame = 0;
};

TEST_F(Actions, IntervalActionsInterpolateAndEndExactly)
{
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<float(Node*)> read;
        float half, end;
    };
    // Each row gives the value expected after 30 and after 60 frames. Scaling by 4 from 1 passes 1
    // + 3 / 2 = 2.5 halfway, and a fade passes 127.5, which has to be rounded up to 128 to stay
    // within the 0.51 allowed below.
    const Case cases[] = {
        {"move to", [] { return MoveTo::create(1.0f, Vec2(60, 30)); }, [](Node* n) { return n->position().x; }, 30, 60},
        {"move by", [] { return MoveBy::create(1.0f, Vec2(0, -40)); }, [](Node* n) { return n->position().y; }, -20,
         -40},
        {"scale to", [] { return ScaleTo::create(1.0f, 3.0f); }, [](Node* n) { return n->scaleY(); }, 2, 3},
        {"scale by", [] { return ScaleBy::create(1.0f, 4.0f, 1.0f); }, [](Node* n) { return n->scaleX(); }, 2.5f, 4},
        {"rotate by", [] { return RotateBy::create(1.0f, 720.0f); }, [](Node* n) { return n->rotation(); }, 360, 720},
        {"fade out", [] { return FadeOut::create(1.0f); }, [](Node* n) { return float(n->opacity()); }, 128, 0},
        {"fade in", [] { return FadeIn::create(1.0f); }, [](Node* n) { return float(n->opacity()); }, 128, 255},
        {"tint to", [] { return TintTo::create(1.0f, 255, 0, 100); }, [](Node* n) { return float(n->color().g); }, 128,
         0},
        {"delay", [] { return DelayTime::create(1.0f); }, [](Node* n) { return n->position().x; }, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh node for each row, so no case starts from the values another one left.
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(c.make());
        run(30);
        EXPECT_NEAR(c.read(n), c.half, 0.51f) << c.name;
        EXPECT_EQ(n->numberOfRunningActions(), 1u) << c.name;
        run(30);
        EXPECT_NEAR(c.read(n), c.end, 1e-3) << c.name;
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << c.name << " still running after its time";
    }
}

TEST_F(Actions, RotateToTakesTheShortWayRound)
{
    node->setRotation(350);
    node->runAction(RotateTo::create(1.0f, 10));
    run(30);
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360. The angle isn't
    // wrapped on the way: it ends at 370, hence the fmod below.
    EXPECT_NEAR(node->rotation(), 360, 1e-3);
    run(30);
    EXPECT_NEAR(std::fmod(node->rotation(), 360.0f), 10, 1e-3);
}

TEST_F(Actions, SequenceRunsItsPartsInTurnAndInstantOnesTakeNoTime)
{
    std::vector<int> calls;
    // The first move takes frames 1 to 30, the delay 31 to 45 and the last move 46 to 60. The
    // call-backs between them use no frame, so two in a row both note 45.
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), mark(&calls), DelayTime::create(0.25f),
                                     mark(&calls), mark(&calls), MoveBy::create(0.25f, Vec2(0, 60))));
    run(15);
    EXPECT_NEAR(node->position().x, 15, 1e-3);
    run(15);
    EXPECT_EQ(calls, (std::vector<int>{30}));
    run(15);
    EXPECT_EQ(calls, (std::vector<int>{30, 45, 45}));
    EXPECT_NEAR(node->position().y, 0, 1e-3);
    run(8);
    // The last move rises 60 units in 15 frames, 4 a frame, so 8 frames give 32.
    EXPECT_NEAR(node->position().y, 32, 1e-3);
    run(7);
    EXPECT_EQ(node->position(), Vec2(30, 60));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, ALongFrameStillRunsEveryPartOnceAndInOrder)
{
    std::vector<std::string> order;
    auto note = [&order](const char* s) { return CallFunc::create([&order, s] { order.push_back(s); }); };
    node->runAction(
        Sequence::create(note("a"), MoveTo::create(1.0f, Vec2(10, 0)), note("b"), DelayTime::create(2.0f), note("c")));
    // One frame of ten seconds covers the whole three-second sequence, so every part must start
    // and finish inside a single step.
    frames(1, 10.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->position(), Vec2(10, 0));
}

TEST_F(Actions, SpawnRunsTogetherAndLastsAsLongAsItsLongestPart)
{
    std::vector<int> calls;
    node->runAction(Spawn::create(MoveBy::create(1.0f, Vec2(60, 0)), ScaleTo::create(0.5f, 2.0f), mark(&calls)));
    run(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    run(29);
    EXPECT_NEAR(node->scale(), 2.0f, 1e-4);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    // Frame 59 is one short of the longest part. The scaling ended at frame 30, yet the spawn
    // still counts as running.
    run(29);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(1);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Actions, EaseInFollowsTPowerRate)
{
    const float rates[] = {2.0f, 0.5f, 1.0f};
    for (float rate : rates) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(EaseIn::create(MoveTo::create(1.0f, Vec2(100, 0)), rate));
        run(15);
        // After a quarter of the time the distance is 100 * 0.25^rate: 6.25 for rate 2, 50 for
        // rate 0.5 and 25 for rate 1.
        EXPECT_NEAR(n->position().x, 100 * std::pow(0.25f, rate), 1e-2) << rate;
        run(45);
        EXPECT_NEAR(n->position().x, 100, 1e-3) << rate;
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    }
}

TEST_F(Actions, SpeedScalesTheClockOfItsAction)
{
    Speed* fast = Speed::create(MoveBy::create(1.0f, Vec2(60, 0)), 2.0f);
    node->runAction(fast);
    // At double speed 15 frames cover half the move. The next 30 at half speed add a quarter, 15
    // units, and the last 15 at normal speed add the remaining 15.
    run(15);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    fast->setSpeed(0.5f);
    run(30);
    EXPECT_NEAR(node->position().x, 45, 1e-3);
    fast->setSpeed(1.0f);
    run(15);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatForeverRestartsWithoutLosingTime)
{
    std::vector<int> calls;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), mark(&calls))));
    run(120);
    EXPECT_EQ(calls, (std::vector<int>{30, 60, 90, 120}));

    // Frames that do not divide the period: the left-over time carries into the next round.
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(RepeatForever::create(RotateBy::create(0.4f, 360.0f)));
    for (int i = 0; i < 10; ++i)
        frames(1, 0.25f);
    // Ten frames of 0.25 s make 2.5 s, which is six rounds of 0.4 s and 0.1 s over: a quarter
    // turn.
    EXPECT_NEAR(std::fmod(n->rotation(), 360.0f), 90.0f, 1e-2);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(Actions, TagsFindAndStopSingleActions)
{
    Action* move = node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    move->setTag(7);
    Action* turn = node->runAction(RotateBy::create(1.0f, 60));
    turn->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    run(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(30);
    // The move was stopped after 30 frames and leaves the node where it was, while the turn runs
    // to its end.
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_NEAR(node->rotation(), 60, 1e-3);
}

TEST_F(Actions, ACallBackMayStopEveryActionOfItsNodeMidSequence)
{
    std::vector<int> calls;
    // Started before the sequence, and it still gets its step in frame 15, when the call-back
    // stops everything: 15 frames at one unit each.
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->runAction(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([this] { node->stopAllActions(); }), mark(&calls)));
    run(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_NEAR(node->position().x, 15, 1e-3);
}

TEST_F(Actions, ACallBackMayRemoveAndFreeItsNode)
{
    Node* doomed = Node::create();
    scene->addChild(doomed);
    doomed->runAction(Sequence::create(DelayTime::create(0.1f),
                                       CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                       MoveBy::create(1.0f, Vec2(1, 0))));
    doomed->runAction(RotateBy::create(1.0f, 90));
    // Drops the references held by the pool, so that removing the node from the scene frees it
    // while its own sequence is being stepped. The second action checks that the rest of the
    // node's actions go with it.
    AutoreleasePool::shared().drain();
    run(30);
    EXPECT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(Director::shared().actionManager().numberOfRunningActions(), 0u);
}

TEST_F(Actions, AnActionStartedDuringAStepBeginsNextFrame)
{
    node->runAction(CallFunc::create([this] { node->runAction(MoveBy::create(1.0f, Vec2(60, 0))); }));
    run(1);
    // The move was added in frame 1 but isn't stepped in it; the next frame brings the first unit.
    EXPECT_EQ(node->position().x, 0);
    run(1);
    EXPECT_NEAR(node->position().x, 1, 1e-3);
}

TEST_F(Actions, RunningActionsAreRetainedAndReleasedWhenDone)
{
    Action* move = MoveBy::create(0.5f, Vec2(10, 0));
    node->runAction(move);
    AutoreleasePool::shared().drain();
    // Once the pool has let go, the one reference left is that of the running action. The pointer
    // must not be used after the 30 frames below, which free the object.
    EXPECT_EQ(move->referenceCount(), 1u);
    const std::size_t live = Ref::liveCount();
    run(30);
    EXPECT_EQ(Ref::liveCount(), live - 1);
}

} // namespace
