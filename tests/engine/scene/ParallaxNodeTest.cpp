/*
 * Places children under a ParallaxNode that rides in a moving camera node, and compares their
 * screen positions with worked values. After the nodes move, the tree is visited by hand, as no
 * director loop draws it here, and each child's origin is read back in world space.
 */
#include "StageFixture.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ParallaxNode.h"

using engine::Vec2;

namespace {

class Parallax : public StageFixture {
protected:
    static void draw(engine::Node* root)
    {
        root->visit(engine::Director::shared().renderer(), engine::AffineTransform::identity(), 1.0f);
    }
    static void expectOnScreen(engine::Node* n, Vec2 expected, const char* what)
    {
        const Vec2 p = n->convertToWorldSpace(Vec2());
        EXPECT_NEAR(p.x, expected.x, 1e-3) << what;
        EXPECT_NEAR(p.y, expected.y, 1e-3) << what;
    }
};

TEST_F(Parallax, ChildrenSitAtRatioTimesTheContainersScreenPositionPlusOffset)
{
    // The container rides inside a layer that scrolls, as a camera would move it.
    engine::Node* camera = engine::Node::create();
    engine::ParallaxNode* p = engine::ParallaxNode::create();
    camera->addChild(p);
    engine::Node* far = engine::Node::create();
    engine::Node* near = engine::Node::create();
    engine::Node* pinned = engine::Node::create();
    p->addChild(far, 1, Vec2(0.25f, 0.0f), Vec2(10, 20));
    p->addChild(near, 2, Vec2(1.0f, 0.5f), Vec2(0, 0));
    p->addChild(pinned, 3, Vec2(0, 0), Vec2(40, 300));
    expectOnScreen(pinned, Vec2(40, 300), "placed when added");

    p->setPosition(-300, 60);
    camera->setPosition(-100, 40);
    draw(camera);
    // The container is on screen at (-300 - 100, 60 + 40) = (-400, 100). That gives far an x of
    // 0.25 * -400 + 10 = -90 and near a y of 0.5 * 100 = 50.
    expectOnScreen(far, Vec2(10 - 100, 20), "far");
    expectOnScreen(near, Vec2(-400, 50), "near");
    expectOnScreen(pinned, Vec2(40, 300), "pinned");

    // A removed child is no longer placed; the others still are.
    p->removeChild(far);
    camera->setPosition(0, 0);
    draw(camera);
    // With the camera back at 0 only the container's own (-300, 60) counts, so y is 0.5 * 60 = 30.
    expectOnScreen(near, Vec2(-300, 30), "near after the move");
    expectOnScreen(pinned, Vec2(40, 300), "pinned after the move");
}

} // namespace
