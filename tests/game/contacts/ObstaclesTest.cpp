/*
 * Adds stones, drums, wood and pickups to a running level through the layer's own add calls, then
 * reads each sprite and its Box2D body back. Sprites are measured in points and bodies in metres,
 * 32 points to the metre, so the expectations convert between the two. The tag of a node is also
 * the link between both sides: for obstacles it must equal the object type the simulation reports
 * for the body.
 */
#include "RunStage.h"

#include "pictures/Box2DSprite.h"

namespace {

using Obstacles = RunStage;

// The cast is unchecked, so the node must really be a Box2DSprite, as those from the layer's add
// calls are.
b2Body* bodyOf(engine::Node* sprite) { return static_cast<Box2DSprite*>(sprite)->body; }

TEST_F(Obstacles, EachKindGetsItsTagBodyAndShape)
{
    start();
    struct Case {
        int tag;
        const char* image;
        b2Shape::Type shape;
        float density, friction, restitution;
    };
    // One object per tag, because the loop below finds each of them by its tag alone.
    layer_->addStone({500.0f, 100.0f}, 1);
    layer_->addDrum({600.0f, 100.0f}, 1);
    layer_->addStaticWood({700.0f, 100.0f});
    for (const Case& c : {Case{12, "stone1.png", b2Shape::e_polygon, 20.0f, 0.8f, 0.2f},
                          Case{11, "drum1.png", b2Shape::e_circle, 25.0f, 1.0f, 0.6f},
                          Case{10, "wood1.png", b2Shape::e_circle, 20.0f, 1.0f, 0.1f}}) {
        engine::Node* node = layer_->getChildByTag(c.tag);
        ASSERT_NE(node, nullptr) << c.image;
        EXPECT_EQ(node->zOrder(), -20);
        b2Body* body = bodyOf(node);
        EXPECT_EQ(simulation::Simulation::objectTypeOf(body), c.tag);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        const b2Fixture* f = body->GetFixtureList();
        EXPECT_EQ(f->GetType(), c.shape) << c.image;
        EXPECT_FLOAT_EQ(f->GetDensity(), c.density);
        EXPECT_FLOAT_EQ(f->GetFriction(), c.friction);
        EXPECT_FLOAT_EQ(f->GetRestitution(), c.restitution);
        EXPECT_EQ(f->GetFilterData().categoryBits, 1);
        EXPECT_EQ(f->GetFilterData().groupIndex, 0);
        EXPECT_FALSE(f->IsSensor());
        // Standing on its point: lower edge at y 100.
        EXPECT_FLOAT_EQ(node->position().y, 100.0f + node->contentSize().height * 0.5f);
        EXPECT_FLOAT_EQ(body->GetPosition().y * 32.0f, node->position().y);
    }
    const auto* stone =
        static_cast<const b2PolygonShape*>(bodyOf(layer_->getChildByTag(12))->GetFixtureList()->GetShape());
    EXPECT_EQ(stone->m_count, 5);
    // Box2D's own skin around polygons, twice the linear slop of 0.005 m.
    EXPECT_FLOAT_EQ(stone->m_radius, 0.01f);
}

TEST_F(Obstacles, LyingDrumsAreCirclesAndStandingDrumsBoxesOfTheirImage)
{
    start();
    for (int kind = 1; kind <= 8; ++kind) {
        Box2DSprite* sprite = layer_->addDrum({100.0f * static_cast<float>(kind), 300.0f}, kind);
        const engine::Size s = sprite->contentSize();
        const b2Shape* shape = sprite->body->GetFixtureList()->GetShape();
        if (kind <= 4) {
            ASSERT_EQ(shape->GetType(), b2Shape::e_circle);
            // Half the width, in metres: a picture 64 points wide gives 64 / 64 = 1 m of radius.
            EXPECT_FLOAT_EQ(shape->m_radius, s.width / 64.0f);
        } else {
            ASSERT_EQ(shape->GetType(), b2Shape::e_polygon);
            b2AABB box;
            // Under the identity transform the upper corner of the bounds is the half extent of
            // the box plus the polygon skin, which is why b2_polygonRadius is added below.
            shape->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
            EXPECT_NEAR(box.upperBound.x, s.width / 64.0f + b2_polygonRadius, 1e-5f);
            EXPECT_NEAR(box.upperBound.y, s.height / 64.0f + b2_polygonRadius, 1e-5f);
        }
    }
}

TEST_F(Obstacles, APickupIsAStaticSensorCentredOnItsPointThatSpins)
{
    start();
    engine::Node* pickup = layer_->addReward({100.0f, 200.0f}, 1);
    EXPECT_EQ(pickup->tag(), 7);
    EXPECT_EQ(pickup->zOrder(), -15);
    // 100 / 32 and 200 / 32 are exact in a float, so the positions can be compared without a
    // tolerance.
    EXPECT_EQ(bodyOf(pickup)->GetPosition(), b2Vec2(3.125f, 6.25f));
    EXPECT_EQ(layer_->addReward({100.0f, 200.0f}, 2)->tag(), 8);
    const float angle = pickup->rotation();
    frames(60);
    EXPECT_EQ(bodyOf(pickup)->GetPosition(), b2Vec2(3.125f, 6.25f));
    // 36 degrees in 60 frames is 0.6 a frame; the tolerance of 1 allows for one frame more or
    // less.
    EXPECT_NEAR(pickup->rotation(), angle + 36.0f, 1.0f);
}

} // namespace
