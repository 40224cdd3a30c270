/*
 * Advances particle systems at a fixed step without a screen and checks what comes out: live
 * counts, and the quads that reach a recording device. A typical test builds a system with
 * steadyEmitter, adjusts its settings, moves it through time with run, and wraps it in a Frame
 * when positions or sizes matter. Frame draws the system once and answers from the recorded
 * vertices. Systems are held by plain pointers on the autorelease pool's reference, which lasts
 * until the fixture empties the pool after the test body.
 */
#include "engine/fx/ParticleSystem.h"
#include "../AllocationCount.h"
#include "engine/fx/ParticleSnow.h"
#include "engine/platform/headless/CountingDevice.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void run(ParticleSystem& system, float seconds)
{
    // The added half rounds to the nearest step count. 0.5 s over 1/60 s gives 30 steps even if
    // the float division lands just under 30, where plain truncation would lose a step.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
        system.update(kFrame);
}

// Keeps the quads of the last draw so tests can see where particles are.
class QuadDevice : public CountingDevice {
public:
    void drawQuads(unsigned texture, BlendMode blend, const Vertex* vertices, int quadCount) override
    {
        // Copies four vertices per quad so they can be read after the call has returned, and drops
        // those of an earlier draw.
        quads.assign(vertices, vertices + quadCount * 4);
        lastBlend = blend;
        // Forwarding keeps the base class counting, which the draw call check on this device
        // relies on.
        CountingDevice::drawQuads(texture, blend, vertices, quadCount);
    }
    std::vector<Vertex> quads;
    BlendMode lastBlend = BlendMode::Opaque;
};

// Draws the system on its own and returns the device with what reached it.
struct Frame {
    QuadDevice device;
    // Must stay declared after the device: members are built in declaration order, and the
    // renderer takes a reference to it.
    Renderer renderer{device};
    explicit Frame(ParticleSystem& system)
    {
        system.draw(renderer, system.nodeToWorldTransform(), 1.0f);
        // The renderer holds quads back to batch them, so without the flush the device could still
        // be empty when a test reads it.
        renderer.flush();
    }
    // Takes the midpoint of the diagonal from corner 0 to corner 3, which is the centre however
    // the quad is turned.
    Vec2 centre(int quad) const
    {
        const Vertex& a = device.quads[static_cast<std::size_t>(quad) * 4];
        const Vertex& d = device.quads[static_cast<std::size_t>(quad) * 4 + 3];
        return {(a.x + d.x) * 0.5f, (a.y + d.y) * 0.5f};
    }
    // Measures along x from corner 0 to corner 1, so it equals the side length only for a quad
    // that is not turned.
    float width(int quad) const
    {
        return device.quads[static_cast<std::size_t>(quad) * 4 + 1].x -
               device.quads[static_cast<std::size_t>(quad) * 4].x;
    }
};

// The total is the cap on live particles, while rate times life is the count the system settles at
// if the cap allows. The result is used unchecked, so the total must be one that create accepts.
ParticleSystem* steadyEmitter(int total, float rate, float life)
{
    ParticleSystem* system = ParticleSystem::create(total);
    ParticleSettings& s = system->settings();
    s.emissionRate = rate;
    s.life = life;
    s.startSize = 4.0f;
    return system;
}

// Factories hand their objects to the autorelease pool; empty it after every test.
class ParticleSystemTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }
};

} // namespace

TEST_F(ParticleSystemTest, EmissionRateLifeAndCapSetTheCount)
{
    ParticleSystem* system = steadyEmitter(100, 20.0f, 1.0f);
    run(*system, 0.5f);
    EXPECT_NEAR(system->particleCount(), 10, 1);
    run(*system, 2.0f); // births and deaths balance at rate x life
    EXPECT_NEAR(system->particleCount(), 20, 1);

    // 1000 births would be due in this second and none is old enough to die, so only the cap can
    // hold the count at 15.
    ParticleSystem* capped = steadyEmitter(15, 1000.0f, 5.0f);
    run(*capped, 1.0f);
    EXPECT_EQ(capped->particleCount(), 15);
    EXPECT_EQ(capped->totalParticles(), 15);
}

TEST_F(ParticleSystemTest, DurationStopsEmissionAndResetRestarts)
{
    ParticleSystem* system = steadyEmitter(100, 20.0f, 1.0f);
    system->settings().duration = 0.5f;
    run(*system, 0.6f);
    EXPECT_FALSE(system->isActive());
    const int atStop = system->particleCount();
    EXPECT_NEAR(atStop, 10, 1);
    // At 0.9 s the oldest particle is still younger than its life of 1 s.
    run(*system, 0.3f);
    EXPECT_EQ(system->particleCount(), atStop); // nothing new, nobody old enough to die
    // At 1.7 s even the last particle, born at about 0.5 s, is past its life.
    run(*system, 0.8f);
    EXPECT_EQ(system->particleCount(), 0);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(*system, 0.25f);
    EXPECT_NEAR(system->particleCount(), 5, 1);
    // A reset also clears the particles that are alive, at once and without another update.
    system->resetSystem();
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EndSizeSameAsStartKeepsTheSizeOtherwiseItGrows)
{
    ParticleSystem* same = steadyEmitter(1, 100.0f, 10.0f);
    run(*same, 2.0f);
    EXPECT_FLOAT_EQ(Frame(*same).width(0), 4.0f);

    // At 100 births per second more than one is due in the first step of 1/60 s, so the single
    // particle is almost as old as the run. Its size changes by about 0.17 a step, well inside the
    // tolerance.
    ParticleSystem* growing = steadyEmitter(1, 100.0f, 2.0f);
    growing->settings().endSize = 24.0f;
    run(*growing, 1.0f); // halfway from 4 to 24
    EXPECT_NEAR(Frame(*growing).width(0), 14.0f, 0.5f);
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticlesFromTheSource)
{
    ParticleSystem* system = steadyEmitter(1, 1000.0f, 10.0f);
    ParticleSettings& s = system->settings();
    s.sourcePosition = Vec2(100, 50);
    // Angle 0 points along positive x, so one second at speed 30 leads from 100 to 130.
    s.angle = 0.0f;
    s.speed = 30.0f;
    s.gravity = Vec2(0, -20);
    run(*system, 1.0f);
    const Vec2 c = Frame(*system).centre(0);
    EXPECT_NEAR(c.x, 130.0f, 1.0f);
    EXPECT_NEAR(c.y, 40.0f, 1.0f); // 50 - 20 * 1^2 / 2
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereBornGroupedOnesFollow)
{
    for (ParticlePositionType type : {ParticlePositionType::Free, ParticlePositionType::Grouped}) {
        ParticleSystem* system = steadyEmitter(1, 1000.0f, 10.0f);
        system->settings().positionType = type;
        system->setPosition(200, 100);
        run(*system, kFrame * 2);
        // The move comes after the birth with no update in between, so the drawing alone has to
        // keep a free particle at 200 and carry a grouped one to 300.
        system->setPosition(300, 100);
        const Vec2 c = Frame(*system).centre(0);
        EXPECT_NEAR(c.x, type == ParticlePositionType::Free ? 200.0f : 300.0f, 0.01f);
        EXPECT_NEAR(c.y, 100.0f, 0.01f);
    }
}

// A particle's quad is its square turned by its spin and then carried by the system's
// turn and scale, spinning or not.
TEST_F(ParticleSystemTest, QuadCornersFollowTheSpinAndTheSystemTransform)
{
    for (float spin : {0.0f, 30.0f, -100.0f}) {
        SCOPED_TRACE(spin);
        ParticleSystem* system = steadyEmitter(1, 1000.0f, 10.0f);
        ParticleSettings& s = system->settings();
        // A grouped particle with no speed stays at the system's origin, so its corners are plain
        // local offsets put through the system's transform.
        s.positionType = ParticlePositionType::Grouped;
        s.startSpin = spin;
        // Equal start and end spin keeps the angle the same at any age.
        s.endSpin = spin;
        system->setPosition(200, 100);
        system->setRotation(40.0f);
        system->setScale(2.0f);
        run(*system, kFrame);
        const Frame frame(*system);
        ASSERT_EQ(frame.device.quads.size(), 4u);

        const AffineTransform t = system->nodeToWorldTransform();
        // Spin is in degrees and turns against the direction of cos and sin, hence the minus sign.
        const float r = -spin * 3.14159265f / 180.0f;
        // Both vectors are half the side of 4 long. With no spin, right is (2, 0) and up is (0,
        // 2), so the corners run from (-2, -2) to (2, 2).
        const Vec2 right(std::cos(r) * 2.0f, std::sin(r) * 2.0f), up(-right.y, right.x);
        const Vec2 expected[4] = {t.apply(-right - up), t.apply(right - up), t.apply(-right + up), t.apply(right + up)};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(frame.device.quads[static_cast<std::size_t>(i)].x, expected[i].x, 1e-3f) << i;
            EXPECT_NEAR(frame.device.quads[static_cast<std::size_t>(i)].y, expected[i].y, 1e-3f) << i;
        }
    }
}

TEST_F(ParticleSystemTest, AllParticlesGoOutInOneAdditiveBatch)
{
    // 1000 births are due in the second, so the cap of 700 is reached and nobody has died yet.
    ParticleSystem* system = steadyEmitter(700, 1000.0f, 5.0f);
    system->settings().additive = true;
    run(*system, 1.0f);
    Frame frame(*system);
    EXPECT_EQ(frame.device.stats().drawCalls, 1u);
    EXPECT_EQ(frame.device.quads.size(), 700u * 4);
    EXPECT_EQ(frame.device.lastBlend, BlendMode::Additive);
}

TEST_F(ParticleSystemTest, FinishedSystemRemovesItselfWhenAsked)
{
    Node* parent = Node::create();
    parent->retain();
    ParticleSystem* system = steadyEmitter(10, 50.0f, 0.2f);
    system->settings().duration = 0.1f;
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    run(*system, 0.2f);
    EXPECT_EQ(parent->children().size(), 1u); // stopped, but particles still alive
    // The last particles die at about 0.3 s and the system leaves its parent then, yet the updates
    // go on. The pool's reference keeps the object alive for them.
    run(*system, 0.3f);
    EXPECT_TRUE(parent->children().empty());
    parent->release();
}

TEST_F(ParticleSystemTest, SubclassesConfigureThroughTheCountInitialiser)
{
    struct Burst : ParticleSystem {
        bool initWithTotalParticles(int n) override
        {
            if (!ParticleSystem::initWithTotalParticles(n))
                return false;
            settings().duration = 0.2f;
            settings().life = 1.0f;
            // Life has to be set before this division. Count over life is the rate that would just
            // keep all n alive: 50 over 1 s gives 50 a second.
            settings().emissionRate = static_cast<float>(n) / settings().life;
            return true;
        }
    };
    Burst* burst = ParticleSystem::createWithTotalParticles<Burst>(50);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->totalParticles(), 50);
    EXPECT_FLOAT_EQ(burst->settings().emissionRate, 50.0f);
    run(*burst, 0.3f);
    EXPECT_FALSE(burst->isActive());
    // Emission lasts 0.2 s, and 50 a second over that time makes 10.
    EXPECT_NEAR(burst->particleCount(), 10, 1);

    EXPECT_EQ(ParticleSystem::createWithTotalParticles<Burst>(0), nullptr);
    EXPECT_EQ(ParticleSystem::create(ParticleSystem::kMaxTotalParticles + 1), nullptr);
}

TEST_F(ParticleSystemTest, SnowFallsFromAboveTheScreenAcrossItsWidth)
{
    ParticleSnow* snow = ParticleSnow::create();
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->totalParticles(), ParticleSnow::kDefaultParticles);
    ParticleSettings& s = snow->settings();
    s.emissionRate = 100.0f;
    s.speed = 50.0f;
    for (int i = 0; i < 120; ++i)
        snow->update(0.016f);
    // 120 steps of 0.016 s are 1.92 s, which at 100 a second gives 192. The count holds only if
    // nobody dies within that time.
    EXPECT_NEAR(snow->particleCount(), 192, 2);

    Frame frame(*snow);
    const float top = snow->position().y;
    const float halfWidth = s.posVar.x;
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < snow->particleCount(); ++i) {
        const Vec2 c = frame.centre(i);
        EXPECT_LT(c.y, top + 1.0f);
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
    }
    // With births spread evenly across the width, some of about 192 flakes practically must land
    // in the outer tenth on each side.
    EXPECT_LT(minX, snow->position().x - halfWidth * 0.8f);
    EXPECT_GT(maxX, snow->position().x + halfWidth * 0.8f);
}

TEST_F(ParticleSystemTest, RunningAndDrawingAllocateNothing)
{
    ParticleSystem* system = steadyEmitter(300, 200.0f, 1.0f);
    // Differing lifetimes mean particles need not die in the order they were born.
    system->settings().lifeVar = 0.5f;
    // A plain counting device, because the growing vector of QuadDevice would itself show up as
    // allocations.
    CountingDevice device;
    Renderer renderer(device);
    const long before = alloc_count::now();
    for (int frame = 0; frame < 300; ++frame) {
        system->update(kFrame);
        system->draw(renderer, AffineTransform::identity(), 1.0f);
        renderer.flush();
    }
    EXPECT_EQ(alloc_count::now() - before, 0);
    // Shows that the zero above was measured on a busy system, which settles near 200 particles.
    EXPECT_GT(system->particleCount(), 100);
}
