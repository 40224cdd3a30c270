/*
 * Checks the node tree: drawing order, opacity, ownership of children, enter and exit events, and
 * what happens to actions and timers on removal. Journal nodes write each event into one list, and
 * the tests compare whole lists, so a missing, doubled or misplaced event fails. Drawing tests
 * visit a tree directly, while life cycle tests run a scene through the Director. New nodes are
 * also held by the autorelease pool, so a test that expects destruction at an exact point drains
 * the pool or runs a frame first.
 */
#include "StageFixture.h"

#include "engine/actions/ActionInterval.h"
#include "engine/actions/MoveActions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>

using engine::Director;
using engine::Node;

namespace {

class NodeTree : public StageFixture {
protected:
    std::vector<std::string> journal;
    JournalNode* make(const char* name) { return JournalNode::create(name, &journal); }
    // Draws a tree without a running scene or a frame; `opacity` stands for what the ancestors
    // would pass down.
    void visit(Node* n, float opacity = 1.0f)
    {
        n->visit(Director::shared().renderer(), engine::AffineTransform::identity(), opacity);
    }
    std::vector<std::string> draws() const
    {
        std::vector<std::string> out;
        // The length test comes first because size() - 5 would wrap around on a shorter line.
        for (const std::string& line : journal)
            if (line.size() > 5 && line.compare(line.size() - 5, 5, ":draw") == 0)
                out.push_back(line.substr(0, line.size() - 5));
        return out;
    }
};

TEST_F(NodeTree, DrawsNegativeZThenItselfThenTheRestWithTiesInInsertionOrder)
{
    JournalNode* root = make("root");
    const std::pair<const char*, int> kids[] = {{"a", 2}, {"b", -1}, {"c", 0}, {"d", -1}, {"e", 0}, {"f", -5}};
    for (const auto& [name, z] : kids)
        root->addChild(make(name), z);
    visit(root);
    // Sorted by z with ties as added: f (-5), b and d (-1), then the root itself, c and e (0), a
    // (2).
    EXPECT_EQ(draws(), (std::vector<std::string>{"f", "b", "d", "root", "c", "e", "a"}));

    // Reordering puts the child after its new equals, as if added now.
    journal.clear();
    // The first visit left the children sorted as f, b, d, c, e, a, so index 1 is "b". With z 0 it
    // now goes behind c and e.
    root->reorderChild(root->children()[1], 0); // b
    visit(root);
    EXPECT_EQ(draws(), (std::vector<std::string>{"f", "d", "root", "c", "e", "b", "a"}));
}

TEST_F(NodeTree, HiddenNodesSkipTheirSubtreeAndOpacityMultipliesDown)
{
    JournalNode* root = make("root");
    JournalNode* mid = make("mid");
    JournalNode* leaf = make("leaf");
    JournalNode* hidden = make("hidden");
    root->addChild(mid);
    mid->addChild(leaf);
    mid->addChild(hidden);
    // This node is visible itself; only its hidden parent keeps it from being drawn.
    hidden->addChild(make("under-hidden"));
    hidden->setVisible(false);
    root->setOpacity(128);
    mid->setOpacity(51);
    visit(root, 0.5f);
    EXPECT_EQ(draws(), (std::vector<std::string>{"root", "mid", "leaf"}));
    EXPECT_NEAR(root->drawnOpacity, 0.5f * 128 / 255, 1e-5);
    // 0.5 * 128 / 255 * 51 / 255 is about 0.05: the opacity passed in, times that of each
    // ancestor, times the leaf's own full one.
    EXPECT_NEAR(leaf->drawnOpacity, 0.5f * (128.0f / 255) * (51.0f / 255), 1e-5);
}

TEST_F(NodeTree, ParentRetainsChildrenAndReleasesThemOnRemoval)
{
    Node* parent = Node::create();
    parent->retain();
    Node* child = Node::create();
    // The pool's reference is in this count too, so the checks compare with it and not with fixed
    // numbers.
    const unsigned before = child->referenceCount();
    parent->addChild(child, 3, 42);
    EXPECT_EQ(child->referenceCount(), before + 1);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(child->zOrder(), 3);

    // A second parent is refused: the tree stays a tree.
    Node* other = Node::create();
    other->addChild(child);
    EXPECT_TRUE(other->children().empty());
    EXPECT_EQ(child->parent(), parent);

    parent->removeChildByTag(42);
    EXPECT_EQ(child->referenceCount(), before);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
    parent->release();
}

TEST_F(NodeTree, DestroyingAParentReleasesItsSubtree)
{
    Node* parent = Node::create();
    parent->addChild(make("a"));
    parent->children()[0]->addChild(make("b"));
    // The parent was never retained, so draining drops its last reference and the whole subtree
    // goes with it.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:gone", "b:gone"}));
}

TEST_F(NodeTree, EnterAndExitReachTheWholeTreeAndLateChildrenJoinIn)
{
    engine::Scene* scene = engine::Scene::create();
    JournalNode* a = make("a");
    a->addChild(make("b"));
    scene->addChild(a);
    Director::shared().runWithScene(scene);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_TRUE(a->children()[0]->isRunning());
    // The whole tree enters, parents first, before any node gets its finish.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "b:enter", "a:finish", "b:finish"}));

    journal.clear();
    a->addChild(make("late"));
    // Afterwards only the tree holds the nodes, so removing "a" destroys all three at once and the
    // "gone" lines follow the exits without a frame between.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"late:enter", "late:finish"}));

    journal.clear();
    a->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:exit", "b:exit", "late:exit", "a:gone", "b:gone", "late:gone"}));
}

TEST_F(NodeTree, HooksThatReshapeTheTreeStillEnterAndExitEachChildOnce)
{
    // On entering, "builder" adds a sibling in front of itself and removes the one after it
    // before that one entered; on leaving, it removes the last one before that one left.
    engine::Scene* scene = engine::Scene::create();
    JournalNode* builder = make("builder");
    JournalNode* doomed = make("doomed");
    scene->addChild(make("first"), 0);
    scene->addChild(builder, 0);
    scene->addChild(doomed, 0);
    JournalNode* last = make("last");
    scene->addChild(last, 0);
    JournalNode* added = make("added");
    builder->onEnterHook = [&] {
        // The scene is already running, so "added" enters inside this call, right after "builder".
        // Its place in front shifts the siblings, yet none may be entered twice or missed.
        scene->addChild(added, -1);
        doomed->removeFromParent();
    };
    builder->onExitHook = [&] { last->removeFromParent(); };
    Director::shared().runWithScene(scene);
    // "doomed" is taken out before its turn and so never enters.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:enter", "builder:enter", "added:enter", "last:enter",
                                                 "added:finish", "first:finish", "builder:finish", "last:finish"}));
    journal.clear();
    scene->onExit();
    // "last" exits through its removal, and the walk over the children must not make it exit
    // again. No "gone" line appears, as the pool has not been drained.
    EXPECT_EQ(journal, (std::vector<std::string>{"added:exit", "first:exit", "builder:exit", "last:exit"}));
    // The hooks refer to locals of this test and must not run again, neither on the enter below
    // nor when the scene is torn down.
    builder->onEnterHook = nullptr;
    builder->onExitHook = nullptr;
    // Pairs the direct onExit() above, so that the scene is running again when it is torn down.
    scene->onEnter();
}

TEST_F(NodeTree, AnExitHookThatEmptiesTheParentTakesTheLeavingChildOutOnce)
{
    engine::Scene* scene = engine::Scene::create();
    Node* panel = Node::create();
    scene->addChild(panel);
    JournalNode* popup = make("popup");
    panel->addChild(popup);
    panel->addChild(make("sibling"));
    // Lets the hook clear the panel only once, should the nested removal make "popup" exit again.
    bool cleared = false;
    popup->onExitHook = [&] {
        if (!cleared) {
            cleared = true;
            panel->removeAllChildren();
        }
    };
    Director::shared().runWithScene(scene);
    frames(1);
    // While this removal is under way the hook empties the panel, so the removal must cope with a
    // child that is already gone and not release it twice.
    panel->removeChild(popup);
    EXPECT_TRUE(panel->children().empty());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "popup:gone"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sibling:gone"), 1);
}

TEST_F(NodeTree, RemovalWithCleanupStopsActionsAndCallbacksOfTheSubtree)
{
    engine::Scene* scene = engine::Scene::create();
    Director::shared().runWithScene(scene);
    Node* keep = Node::create();
    Node* grandchild = Node::create();
    keep->addChild(grandchild);
    scene->addChild(keep);
    // Keeps the subtree alive while it is out of the scene.
    keep->retain();

    int ticks = 0;
    // An interval of 0 calls back on every frame, so ticks count the frames in which the node ran.
    grandchild->schedule(
        "tick", [&](float) { ++ticks; }, 0.0f);
    grandchild->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
    frames(2);
    EXPECT_EQ(ticks, 2);

    // Without cleanup the node only pauses, and picks up where it was when it returns.
    keep->removeFromParent(false);
    frames(2);
    EXPECT_EQ(ticks, 2);
    scene->addChild(keep);
    frames(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(grandchild->numberOfRunningActions(), 1u);

    // Cleanup reaches down to the grandchild, though only its parent is removed. Adding the
    // subtree back does not revive the timer: ticks stay at 3.
    keep->removeFromParent(true);
    EXPECT_EQ(grandchild->numberOfRunningActions(), 0u);
    EXPECT_FALSE(grandchild->isScheduled("tick"));
    scene->addChild(keep);
    frames(2);
    EXPECT_EQ(ticks, 3);
    keep->release();
}

TEST_F(NodeTree, RemoveAllChildrenExitsAndReleasesEveryChild)
{
    engine::Scene* scene = engine::Scene::create();
    Director::shared().runWithScene(scene);
    scene->addChild(make("a"));
    scene->addChild(make("b"), -1);
    engine::AutoreleasePool::shared().drain();
    journal.clear();
    scene->removeAllChildren();
    EXPECT_TRUE(scene->children().empty());
    // Children go in drawing order, "b" with z -1 first, and each one exits and is released before
    // the next exits.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:exit", "b:gone", "a:exit", "a:gone"}));
}

} // namespace
