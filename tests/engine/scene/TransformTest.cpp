/*
 * Checks how a node's position, anchor, scale and rotation combine into the map from its own space
 * to its parent's and to the world. Tables of settings are run through nodeToParentTransform and
 * compared with points worked out by hand, or with a second node built afresh. Other tests cover
 * the bounding box, conversion through a parent and back, and the sizes that scenes and layers
 * start with.
 */
#include "StageFixture.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

// Allows a small difference, since rotated points come from floating-point arithmetic and rarely
// hit the whole numbers exactly.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class Transforms : public StageFixture {};

TEST_F(Transforms, MapsLocalPointsIntoTheParent)
{
    // The anchor is a fraction of the 100 x 50 size, so (0.5, 0.5) is the local point (50, 25).
    // Scaling by (2, 3) about it takes (100, 50), which lies (50, 25) away, to (100, 75) away, and
    // so to (300, 175). With the anchor ignored, the corner sits on the position and the pivot
    // moves to (250, 125); a half turn then takes the corner (0, 0) to (300, 150).
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 local, inParent;
    };
    // A 100 x 50 node at (200, 100).
    const Case cases[] = {
        {"anchor at origin", {0, 0}, 1, 1, 0, false, {0, 0}, {200, 100}},
        {"centre anchor sits on the position", {0.5f, 0.5f}, 1, 1, 0, false, {50, 25}, {200, 100}},
        {"lower-left of a centred node", {0.5f, 0.5f}, 1, 1, 0, false, {0, 0}, {150, 75}},
        {"scale about the anchor", {0.5f, 0.5f}, 2, 3, 0, false, {100, 50}, {300, 175}},
        {"rotation is clockwise", {0, 0}, 1, 1, 90, false, {10, 0}, {200, 90}},
        {"rotation turns y towards +x", {0, 0}, 1, 1, 90, false, {0, 10}, {210, 100}},
        {"rotation about the anchor", {0.5f, 0.5f}, 1, 1, 180, false, {100, 50}, {150, 75}},
        {"ignored anchor puts the corner on the position", {0.5f, 0.5f}, 1, 1, 0, true, {0, 0}, {200, 100}},
        {"ignored anchor still pivots on it", {0.5f, 0.5f}, 1, 1, 180, true, {0, 0}, {300, 150}},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(engine::Size(100, 50));
        n->setPosition(200, 100);
        n->setAnchorPoint(c.anchor);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(n->nodeToParentTransform().apply(c.local), c.inParent, c.name);
    }
}

TEST_F(Transforms, BoundingBoxEnclosesTheTransformedContent)
{
    Node* n = Node::create();
    n->setContentSize(engine::Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(200, 100);
    EXPECT_EQ(n->boundingBox(), Rect(150, 75, 100, 50));
    n->setRotation(90);
    const Rect turned = n->boundingBox();
    // A quarter turn about the centre (200, 100) swaps the half sizes 50 and 25, so x runs from
    // 175 to 225 and y from 50 to 150.
    EXPECT_NEAR(turned.minX(), 175, 1e-3);
    EXPECT_NEAR(turned.minY(), 50, 1e-3);
    EXPECT_NEAR(turned.size.width, 50, 1e-3);
    EXPECT_NEAR(turned.size.height, 100, 1e-3);
}

TEST_F(Transforms, WorldAndNodeSpaceConvertBothWaysThroughTheChain)
{
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setPosition(10, 10);
    inner->setRotation(-90);
    outer->addChild(inner);
    // No scene owns outer, so the test holds it, and inner through it, until the release at the
    // end.
    outer->retain();

    // (5, 0) in inner turns counter-clockwise to (0, 5), shifts to (10, 15), doubles and moves.
    expectNear(inner->convertToWorldSpace(Vec2(5, 0)), Vec2(120, 80), "to world");
    // The way back undoes the steps in reverse: (120, 80) less (100, 50) is (20, 30), halved (10,
    // 15), less (10, 10) is (0, 5), and turned back (5, 0).
    expectNear(inner->convertToNodeSpace(Vec2(120, 80)), Vec2(5, 0), "to node");
    const Vec2 p(-3.5f, 7.25f);
    expectNear(inner->convertToNodeSpace(inner->convertToWorldSpace(p)), p, "round trip");

    // Moving a parent moves what its children report.
    outer->setPosition(0, 0);
    // Only the outer position has changed, so the doubled (10, 15) is left. A world transform
    // remembered from the calls above would still give (120, 80).
    expectNear(inner->convertToWorldSpace(Vec2(5, 0)), Vec2(20, 30), "after the move");
    outer->release();
}

TEST_F(Transforms, ScenesAndLayersFillTheWindowFromTheCorner)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(scene->contentSize(), engine::Size(480, 320));
    EXPECT_EQ(layer->contentSize(), engine::Size(480, 320));
    // Because the anchor is ignored for placing, the box below starts exactly at the layer's
    // position, whatever the anchor is.
    EXPECT_TRUE(layer->ignoresAnchorPointForPosition());
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->boundingBox(), Rect(10, 20, 480, 320));
}

TEST_F(Transforms, ANodeChangedStepByStepMapsLikeOneBuiltFresh)
{
    struct Step {
        const char* name;
        Vec2 position, anchor;
        float scale, rotation;
    };
    // Each step keeps some settings of the one before, so a stale cached piece would show.
    const Step steps[] = {
        {"turned", {200, 100}, {0.5f, 0.5f}, 1, 90},
        {"moved without turning", {240, 60}, {0.5f, 0.5f}, 1, 90},
        {"set to what it has", {240, 60}, {0.5f, 0.5f}, 1, 90},
        {"turned back", {240, 60}, {0.5f, 0.5f}, 1, 0},
        {"scaled and re-anchored", {240, 60}, {0, 1}, 2, 0},
        {"turned again", {240, 60}, {0, 1}, 2, -30},
    };
    // This one node lives through all the steps, and its transform is read in each, so anything it
    // caches is filled before the next change.
    Node* reused = Node::create();
    reused->setContentSize(engine::Size(100, 50));
    for (const Step& s : steps) {
        reused->setPosition(s.position);
        reused->setAnchorPoint(s.anchor);
        reused->setScale(s.scale);
        reused->setRotation(s.rotation);
        // Its transform has never been read before, so it cannot hold anything stale and serves as
        // the reference.
        Node* fresh = Node::create();
        fresh->setContentSize(engine::Size(100, 50));
        fresh->setPosition(s.position);
        fresh->setAnchorPoint(s.anchor);
        fresh->setScale(s.scale);
        fresh->setRotation(s.rotation);
        // Three points that are not on one line settle an affine map completely, so if these agree
        // the whole transforms agree.
        for (Vec2 local : {Vec2(0, 0), Vec2(100, 0), Vec2(30, 50)})
            expectNear(reused->nodeToParentTransform().apply(local), fresh->nodeToParentTransform().apply(local),
                       s.name);
    }
}

} // namespace
