#include "StageFixture.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ParallaxNode.h"

using engine::Vec2;

namespace {

class Parallax : public StageFixture {};

TEST_F(Parallax, ChildrenFollowTheContainerAtTheirOwnRate)
{
    engine::ParallaxNode* p = engine::ParallaxNode::create();
    engine::Node* far = engine::Node::create();
    engine::Node* near = engine::Node::create();
    p->addChild(far, 1, Vec2(0.25f, 0.0f), Vec2(10, 20));
    p->addChild(near, 2, Vec2(1.0f, 0.5f), Vec2(0, 0));
    p->setPosition(-400, 100);
    p->visit(engine::Director::shared().renderer(), engine::AffineTransform::identity(), 1.0f);

    const Vec2 farOnScreen = far->convertToWorldSpace(Vec2());
    const Vec2 nearOnScreen = near->convertToWorldSpace(Vec2());
    EXPECT_NEAR(farOnScreen.x, 10 - 100, 1e-3);
    EXPECT_NEAR(farOnScreen.y, 20, 1e-3);
    EXPECT_NEAR(nearOnScreen.x, -400, 1e-3);
    EXPECT_NEAR(nearOnScreen.y, 50, 1e-3);

    // A removed child is no longer placed.
    p->removeChild(far);
    p->setPosition(0, 0);
    p->visit(engine::Director::shared().renderer(), engine::AffineTransform::identity(), 1.0f);
    EXPECT_NEAR(near->convertToWorldSpace(Vec2()).x, 0, 1e-3);
}

} // namespace
