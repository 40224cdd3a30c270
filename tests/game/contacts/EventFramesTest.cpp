#include "tests/engine/AllocationCount.h"

#include "RunStage.h"

#include "overlays/PassLevelLayer.h"
#include "overlays/mainSceneHud.h"
#include "pictures/Box2DSprite.h"
#include "pictures/littleExplosion.h"
#include "pictures/particleFlower.h"

#include "engine/audio/AudioEngine.h"
#include "engine/fx/ParticleSystem.h"

namespace {

// The frames in which something happens (a pickup, the spray, the brake light, a wreck)
// show what they always showed, with everything they need made with the scene.
class EventFrames : public RunStage {
protected:
    // Two seconds of driving, so that the scene's first frames are behind us.
    void startWarm()
    {
        start();
        frames(120);
    }

    // The recording stand-in for the sound device keeps a list; room for what follows, so
    // that only the game's own allocations are counted.
    void roomForSounds()
    {
        for (int i = 0; i < 64; ++i)
            engine::AudioEngine::shared().playEffect("warm.mp3");
        audio_->clear();
    }

    // A pickup off the truck's path, collected as if the truck had touched it.
    void touchPickupAtNextFrame(int kind)
    {
        auto* pickup = static_cast<Box2DSprite*>(layer_->addReward({700.0f, 260.0f}, kind));
        record(chassis(), fixtureOf(pickup->body), 0.0f);
    }

    bool resultShown() const
    {
        for (const engine::Node* child : layer_->hud->children()) {
            if (dynamic_cast<const PassLevelLayer*>(child))
                return true;
        }
        return false;
    }
};

TEST_F(EventFrames, EffectsMadeWithTheSceneStaySilentUntilAskedFor)
{
    startWarm();
    ASSERT_NE(layer_->starBurst, nullptr);
    ASSERT_NE(layer_->truck->explosion, nullptr);
    ASSERT_NE(layer_->truck->snowSpray, nullptr);
    for (const engine::ParticleSystem* effect :
         {static_cast<engine::ParticleSystem*>(layer_->starBurst),
          static_cast<engine::ParticleSystem*>(layer_->truck->explosion), layer_->truck->snowSpray}) {
        EXPECT_FALSE(effect->isActive());
        EXPECT_EQ(effect->particleCount(), 0);
    }
    EXPECT_EQ(layer_->truck->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_FALSE(layer_->truck->rearLight->isVisible());
}

TEST_F(EventFrames, APickupFrameAllocatesNothingOnceWarm)
{
    startWarm();
    // Three-digit scores throughout, so the score caption keeps its width.
    takePickups(4);
    touchPickupAtNextFrame(1);
    frames(1);
    touchPickupAtNextFrame(2);
    frames(130);
    roomForSounds();

    touchPickupAtNextFrame(2);
    touchPickupAtNextFrame(1);
    const int scoreBefore = layer_->score();
    const long before = alloc_count::now();
    // The pickup, and its sparkles' first tenth of a second (they come 15 a second).
    frames(6);
    EXPECT_EQ(alloc_count::now() - before, 0);
    EXPECT_EQ(layer_->score(), scoreBefore + 75);
    EXPECT_EQ(played("star.mp3"), 2);
    EXPECT_TRUE(layer_->starBurst->isActive());
    EXPECT_GT(layer_->starBurst->particleCount(), 0);
    EXPECT_EQ(layer_->starBurst->position(), engine::Vec2(700.0f, 260.0f));
}

TEST_F(EventFrames, SprayAndBrakeLightAllocateNothing)
{
    startWarm();
    Truck* truck = layer_->truck;
    const long before = alloc_count::now();
    truck->showDirty();
    truck->brakeWithLight();
    frames(10);
    EXPECT_EQ(alloc_count::now() - before, 0);
    EXPECT_TRUE(truck->snowSpray->isActive());
    EXPECT_GT(truck->snowSpray->particleCount(), 0);
    EXPECT_EQ(truck->snowSpray->parent(), truck);
    EXPECT_EQ(truck->snowSpray->position(), engine::Vec2(8.0f, 0.0f));
    EXPECT_TRUE(truck->rearLight->isVisible());
    frames(20);
    EXPECT_FALSE(truck->rearLight->isVisible());
}

TEST_F(EventFrames, TheWreckStillBurstsAndDarkensAndItsFramesAllocateNothing)
{
    startWarm();
    roomForSounds();
    Truck* truck = layer_->truck;
    run().truck()->broken = true;
    const long before = alloc_count::now();
    frames(1);
    EXPECT_TRUE(truck->Destroyed());
    frames(1);
    EXPECT_EQ(alloc_count::now() - before, 0);
    EXPECT_TRUE(layer_->levelOver());
    EXPECT_EQ(run().outcome(), simulation::Outcome::Wrecked);
    EXPECT_EQ(played("expose.mp3"), 1);
    EXPECT_EQ(truck->explosion->parent(), truck);
    EXPECT_EQ(truck->explosion->position(),
              engine::Vec2(truck->contentSize().width * 0.5f, truck->contentSize().height * 0.5f));
    EXPECT_GT(truck->explosion->particleCount(), 0);

    frames(60);
    EXPECT_EQ(truck->color(), (engine::Color3B{64, 64, 64}));
    EXPECT_FALSE(resultShown());
    frames(61);
    EXPECT_TRUE(resultShown());
}

TEST_F(EventFrames, TheTimeOutFrameAllocatesNothing)
{
    startWarm();
    runClockToItsLastStep();
    const long before = alloc_count::now();
    frames(1);
    EXPECT_EQ(alloc_count::now() - before, 0);
    EXPECT_EQ(run().outcome(), simulation::Outcome::TimedOut);
    frames(121);
    EXPECT_TRUE(resultShown());
}

} // namespace
