/*
 * Runs the engine without a window and records what it does, for tests to compare. SetUp resets
 * the shared director, connects it to the fixture's own platform and view, and then notes how many
 * objects are alive. A test builds its nodes and steps time with frames(). TearDown resets the
 * director again and expects the count to be back where it was. The platform hands out a device
 * that keeps the last quads, and journal nodes note their life in a list the test owns.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A headless device that also keeps the vertices of the frame's last quad batch.
class QuadDevice : public engine::CountingDevice {
public:
    // Room for the batches these tests draw, so that keeping them allocates nothing.
    QuadDevice() { lastQuads.reserve(256); }
    void drawQuads(unsigned texture, engine::BlendMode blend, const engine::Vertex* vertices, int quadCount) override
    {
        CountingDevice::drawQuads(texture, blend, vertices, quadCount);
        // A quad has four vertices, so the 256 reserved hold a batch of 64 quads; a larger one
        // would allocate and show up in allocation counts. Each batch replaces the one before.
        lastQuads.assign(vertices, vertices + quadCount * 4);
    }
    void clear(float r, float g, float b, float a) override
    {
        CountingDevice::clear(r, g, b, a);
        // Emptying the vector keeps its capacity, so the next batch still needs no allocation.
        lastQuads.clear();
    }
    std::vector<engine::Vertex> lastQuads;
};

class StagePlatform : public engine::HeadlessPlatform {
public:
    StagePlatform() : HeadlessPlatform(480, 320) {}
    engine::GraphicsDevice& graphics() override { return device; }
    QuadDevice device;
};

// A 480 x 320 headless director, stepped at a fixed 1/60 s, that proves on tear-down that
// the test left no object alive.
class StageFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override
    {
        engine::Director& d = engine::Director::shared();
        d.reset();
        d.setPlatform(&platform_);
        view_.setFrameSize(engine::Size(480, 320));
        view_.setDesignResolutionSize(480, 320);
        d.setView(&view_);
        // Counted last, so that objects made while setting up belong to the baseline and are not
        // reported as left alive.
        liveAtStart_ = engine::Ref::liveCount();
    }

    void TearDown() override
    {
        // The director has to let go of its scene before the count, or the scene's nodes would
        // count as left alive.
        engine::Director::shared().reset();
        EXPECT_EQ(engine::Ref::liveCount(), liveAtStart_) << "objects left alive";
    }

    static void frames(int n, float dt = kDt)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::shared().mainLoop(dt);
    }

    StagePlatform platform_;
    engine::View view_;
    std::size_t liveAtStart_ = 0;
};

// A node that writes what happens to it into a shared journal.
class JournalNode : public engine::Node {
public:
    // The journal must outlive the node, because the destructor still writes "gone" to it.
    static JournalNode* create(std::string name, std::vector<std::string>* journal)
    {
        auto* node = new JournalNode(std::move(name), journal);
        node->autorelease();
        return node;
    }
    void draw(engine::Renderer&, const engine::AffineTransform&, float opacity) override
    {
        drawnOpacity = opacity;
        note("draw");
    }
    void onEnter() override
    {
        // Noted before the base call, so whatever that call sets off appears later in the journal.
        // The hook runs after it, when the node has entered.
        note("enter");
        Node::onEnter();
        if (onEnterHook)
            onEnterHook();
    }
    void onEnterTransitionDidFinish() override
    {
        note("finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        note("exit");
        // Here the hook runs before the base call, the reverse of onEnter, so it sees the node
        // before the base class handles the exit.
        if (onExitHook)
            onExitHook();
        Node::onExit();
    }
    ~JournalNode() override { note("gone"); }

    // Stays at -1, which is no valid opacity, until the node is drawn for the first time.
    float drawnOpacity = -1.0f;
    std::function<void()> onEnterHook;
    std::function<void()> onExitHook;

private:
    JournalNode(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
    void note(const char* what) { journal_->push_back(name_ + ":" + what); }
    std::string name_;
    std::vector<std::string>* journal_;
};
