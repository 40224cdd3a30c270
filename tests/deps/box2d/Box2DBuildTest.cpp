/*
 * Checks that Box2D gets its rotations from the engine's portable sine, cosine and arc tangent,
 * both in header code compiled into this test and in code inside the library. Comparisons are
 * exact, because a difference of a single bit is what they look for. A last test steps a world and
 * expects its profile to stay at zero.
 */
#include "engine/base/PortableMath.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {

// Angles over a range where libm's sinf, cosf and atan2f round some results differently
// from the portable functions; a Box2D file built without them would show here.
constexpr float kFirst = -20.0f;
constexpr float kLast = 20.0f;
constexpr float kStep = 0.000731f;

TEST(Box2DBuild, RotationsInHeadersUseThePortableTrig)
{
    for (float a = kFirst; a < kLast; a += kStep) {
        const b2Rot q(a);
        ASSERT_EQ(q.s, engine::portableSin(a)) << a;
        ASSERT_EQ(q.c, engine::portableCos(a)) << a;
        ASSERT_EQ(q.GetAngle(), engine::portableAtan2(q.s, q.c)) << a;
    }
}

TEST(Box2DBuild, RotationsInsideTheLibraryUseThePortableTrig)
{
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    // Fifty times coarser than the header test: about 1,094 angles instead of about 54,700.
    for (float a = kFirst; a < kLast; a += 50.0f * kStep) {
        body->SetTransform(b2Vec2(1.0f, 2.0f), a);
        ASSERT_EQ(body->GetTransform().q.s, engine::portableSin(a)) << a;
        ASSERT_EQ(body->GetTransform().q.c, engine::portableCos(a)) << a;
    }
}

TEST(Box2DBuild, ProfileTimerCostsNothingAndReadsZero)
{
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    for (int i = 0; i < 10; ++i)
        world.Step(1.0f / 60.0f, 8, 3);
    // The fall proves the steps did real work, so the zeros below don't come from an idle world.
    EXPECT_LT(body->GetPosition().y, 0.0f);
    EXPECT_EQ(world.GetProfile().step, 0.0f);
    EXPECT_EQ(world.GetProfile().solve, 0.0f);
}

} // namespace
