/*
 * Runs one retained action object many times on the same node and checks that each run starts
 * afresh. The fixture builds a one-second grow-and-fade followed by a call-back, and the tests
 * finish it, stop it midway or run it again while counting call-backs. A scale action is also
 * given a new goal between runs, and the allocation counter shows that a repeated run costs no
 * heap memory.
 */
#include "tests/engine/AllocationCount.h"
#include "tests/engine/scene/StageFixture.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Actions kept by their owner and run again and again, as effects made once are.
class KeptActions : public StageFixture {
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        Scene* scene = Scene::create();
        Director::shared().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
        // A floating text's rise: grow and fade together, then a call-back.
        rise = Sequence::create(Spawn::create(ScaleBy::create(1.0f, 2.0f), FadeOut::create(1.0f)),
                                CallFuncN::create([this](Node*) { ++ends; }));
        // Keeps the sequence alive between runs, when no node is running it; TearDown gives this
        // reference back.
        rise->retain();
    }
    void TearDown() override
    {
        rise->release();
        StageFixture::TearDown();
    }
    void runFromScratch()
    {
        // ScaleBy and FadeOut leave the node at scale 2 and opacity 0, so both are put back before
        // the next run.
        node->setScale(1.0f);
        node->setOpacity(255);
        node->runAction(rise);
    }

    Node* node = nullptr;
    Action* rise = nullptr;
    int ends = 0;
};

TEST_F(KeptActions, AFinishedSequenceRunAgainPlaysAgainFromItsStart)
{
    for (int run = 1; run <= 3; ++run) {
        runFromScratch();
        frames(30);
        EXPECT_NEAR(node->scale(), 1.5f, 1e-3) << run;
        // Half of 255 is 127.5, so either way of rounding it passes.
        EXPECT_NEAR(node->opacity(), 128, 1) << run;
        EXPECT_EQ(ends, run - 1);
        frames(30);
        EXPECT_FLOAT_EQ(node->scale(), 2.0f) << run;
        EXPECT_EQ(node->opacity(), 0) << run;
        EXPECT_EQ(ends, run);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(KeptActions, AStoppedSequenceRunAgainStartsOverAndCallsBackOnce)
{
    runFromScratch();
    // 45 of 60 frames: far enough to change the node, too early for the call-back.
    frames(45);
    node->stopAllActions();
    EXPECT_EQ(ends, 0);
    runFromScratch();
    frames(30);
    EXPECT_NEAR(node->scale(), 1.5f, 1e-3);
    frames(30);
    EXPECT_EQ(ends, 1);
}

TEST_F(KeptActions, ARetargetedScaleToReachesItsNewScale)
{
    ScaleTo* bar = ScaleTo::create(0.5f, 0.7f, 1.0f);
    bar->retain();
    node->runAction(bar);
    frames(30);
    EXPECT_FLOAT_EQ(node->scaleX(), 0.7f);
    bar->retarget(0.2f, 1.0f);
    node->runAction(bar);
    frames(15);
    // Halfway from the 0.7 left by the first run to the new goal 0.2.
    EXPECT_NEAR(node->scaleX(), 0.45f, 1e-3);
    frames(15);
    EXPECT_FLOAT_EQ(node->scaleX(), 0.2f);
    EXPECT_FLOAT_EQ(node->scaleY(), 1.0f);
    bar->release();
}

TEST_F(KeptActions, RunningAKeptActionAgainAllocatesNothing)
{
    // The first run may allocate whatever is set up on first use; only the second one is counted.
    runFromScratch();
    frames(60);
    const long before = alloc_count::now();
    runFromScratch();
    frames(60);
    EXPECT_EQ(alloc_count::now() - before, 0);
    EXPECT_EQ(ends, 2);
}

} // namespace
