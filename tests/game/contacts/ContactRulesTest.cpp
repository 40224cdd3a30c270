/*
 * Checks what the simulation makes of the contacts gathered between frames: damage, sounds and
 * pickups. Many tests put fixture pairs with a chosen impulse straight into the listener's list
 * and call handleCollision() themselves, so the result does not hang on how the physics happens to
 * play out. Others let the truck fall or drive. Handling empties the list, whether or not its
 * records had any effect. Twelve points of damage correspond to an impulse equal to the truck's
 * full mass, hence the m / 12 in the impulses.
 */
#include "RunStage.h"

#include "pictures/Box2DSprite.h"
#include "pictures/particleFlower.h"

#include "engine/render/TextureCache.h"

#include <cmath>

namespace {

using Damage = RunStage;
using Sounds = RunStage;
using Pickups = RunStage;

TEST_F(Damage, EachRecordIsTruncatedWithTheRunningTotal)
{
    start();
    const float m = layer_->truck->fullMass();
    struct Case {
        float impulseInTwelfths; // impulse as a multiple of fullMass / 12
        int repeats;
        int expected;
    };
    // Under one point never adds up, however often; whole and fractional points truncate.
    // Each case on a run of its own, built without a scene.
    for (const Case& c : {Case{0.99f, 500, 0}, Case{1.01f, 3, 3}, Case{2.5f, 2, 4}, Case{10.0f, 1, 10}}) {
        // The fraction is lost at every record, not at the end: 2.5 twice goes 0, 2, 4 and not to
        // 5, and 0.99 stays at 0 after 500 records.
        simulation::Simulation fresh(run().setup());
        for (int i = 0; i < c.repeats; ++i)
            fresh.setTruckDamage(c.impulseInTwelfths * m / 12.0f);
        EXPECT_EQ(fresh.damage(), c.expected) << c.impulseInTwelfths << " x " << c.repeats;
    }
    simulation::Simulation fresh(run().setup());
    fresh.setTruckDamage(5.0f * m / 12.0f);
    // Far more points than an int can hold. The total must still grow and not wrap round to a
    // negative number.
    fresh.setTruckDamage(1e30f);
    EXPECT_GT(fresh.damage(), 5);
}

TEST_F(Damage, ChassisOnGroundOrObstacleDamagesAndBreaksAtTheProtection)
{
    start();
    const float m = layer_->truck->fullMass();
    layer_->addStone({300.0f, 300.0f}, 1);
    b2Body* stoneBody = static_cast<Box2DSprite*>(layer_->getChildByTag(12))->body;

    // The chassis is the second fixture here and the first one further down: the order within a
    // pair must not matter.
    record(hill(), chassis(), 30.0f * m / 12.0f);
    record(fixtureOf(stoneBody), chassis(), 30.0f * m / 12.0f);
    record(leftWheel(), fixtureOf(stoneBody), 500.0f); // wheels take no damage
    layer_->simulation().handleCollision();
    // Ground and stone give 30 each; the wheel's 500 adds nothing.
    EXPECT_EQ(layer_->damage(), 60);
    EXPECT_FALSE(layer_->simulation().truck()->broken);
    // An emptied list keeps the same contacts from being counted again at the next call.
    EXPECT_EQ(layer_->contactListener->count, 0);

    record(chassis(), hill(), 40.0f * m / 12.0f);
    layer_->simulation().handleCollision();
    // 60 and 40 reach exactly 100, which is already enough to break the truck.
    EXPECT_EQ(layer_->damage(), 100);
    EXPECT_TRUE(layer_->simulation().truck()->broken);

    // The next step wrecks it, and the one after fails the run.
    frames(1);
    EXPECT_TRUE(layer_->truck->Destroyed());
    EXPECT_FALSE(layer_->levelOver());
    frames(1);
    EXPECT_TRUE(layer_->levelOver());
}

TEST_F(Damage, ARecordedContactAfterTheRunIsOverIsIgnored)
{
    start();
    moveTruckPastTheEnd();
    frames(1);
    ASSERT_TRUE(layer_->levelOver());
    record(hill(), chassis(), 1e6f);
    layer_->simulation().handleCollision();
    EXPECT_EQ(layer_->damage(), 0);
    // The record had no effect, yet it must not stay in the list.
    EXPECT_EQ(layer_->contactListener->count, 0);
}

TEST_F(Damage, ATruckLyingOnItsCabIsWreckedWithinSeconds)
{
    start();
    b2Body* chassisBody = layer_->truck->body;
    const b2Vec2 p = chassisBody->GetPosition();
    for (b2Body* part : {chassisBody, layer_->truck->leftWheelBody, layer_->truck->rightWheelBody}) {
        // Turns the whole truck half a circle about the chassis: p - offset puts a wheel that was
        // below and to the left above and to the right. p is taken before the loop, as the chassis
        // itself is moved in it.
        const b2Vec2 offset = part->GetPosition() - p;
        part->SetTransform(p - offset, part == chassisBody ? b2_pi : 0.0f);
    }
    // The throttle keeps the wheels turning in the air, so the island never sleeps.
    layer_->accelHeld = true;
    // At most 600 frames, ten seconds at 60 a second.
    int frame = 0;
    for (; frame < 600 && !layer_->truck->Destroyed(); ++frame)
        frames(1);
    EXPECT_TRUE(layer_->truck->Destroyed());
    EXPECT_GE(layer_->damage(), 100);
    EXPECT_LT(frame, 600);
}

TEST_F(Sounds, DropSoundPlaysAtMostOnceInTwoClockSeconds)
{
    start();
    const float m = layer_->truck->fullMass();
    // Long before the first clock value, so the first drop is free to sound.
    layer_->lastDropSound = 0;
    struct Step {
        std::int32_t clock;
        int playedSoFar;
    };
    // The sound at 1000 blocks 1000 and 1001. At 1002 two seconds have gone by and it plays again,
    // which in turn silences 1003.
    for (const Step& s : {Step{1000, 1}, Step{1000, 1}, Step{1001, 1}, Step{1002, 2}, Step{1003, 2}, Step{1005, 3}}) {
        clock_ = s.clock;
        // About two points a time, so six drops stay far below the 100 that would break the truck.
        record(hill(), chassis(), 2.0f * m / 12.0f);
        layer_->simulation().handleCollision();
        EXPECT_EQ(played("drop.mp3"), s.playedSoFar) << "at " << s.clock;
    }
}

TEST_F(Sounds, WheelLandingsAboveTwentyPlayPerWheelAndRateLimited)
{
    clock_ = 1000;
    start();
    // As the run starts at 1000: no landing sound in its first two seconds.
    layer_->lastHitSoundLeft = layer_->lastHitSoundRight = clock_ + 1;
    // One second after the stored 1001, so even an impulse of 50 is silent.
    clock_ = 1002;
    record(hill(), leftWheel(), 50.0f);
    layer_->simulation().handleCollision();
    EXPECT_EQ(played("hit.mp3"), 0);

    clock_ = 1003;
    // The wait is over at 1003, but exactly 20 is not above the threshold. A silent landing must
    // not start a new wait, or the louder ones below would be lost.
    record(hill(), leftWheel(), 20.0f);
    layer_->simulation().handleCollision();
    EXPECT_EQ(played("hit.mp3"), 0);
    // Two landings of the left wheel in the same second make one sound and the right wheel adds
    // its own, so two in all.
    record(leftWheel(), hill(), 20.5f);
    record(hill(), leftWheel(), 80.0f);
    record(hill(), rightWheel(), 21.0f);
    layer_->simulation().handleCollision();
    EXPECT_EQ(played("hit.mp3"), 2);
    EXPECT_EQ(layer_->lastHitSoundLeft, 1003);
    EXPECT_EQ(layer_->lastHitSoundRight, 1003);

    clock_ = 1004;
    record(hill(), leftWheel(), 80.0f);
    layer_->simulation().handleCollision();
    EXPECT_EQ(played("hit.mp3"), 2);
    // Two seconds after the sound at 1003. The silent landing at 1004 did not lengthen the wait.
    clock_ = 1005;
    record(hill(), leftWheel(), 80.0f);
    layer_->simulation().handleCollision();
    EXPECT_EQ(played("hit.mp3"), 3);
    EXPECT_EQ(layer_->damage(), 0);
}

// The cast is unchecked: the node must be a Box2DSprite.
b2Body* bodyOf(engine::Node* sprite) { return static_cast<Box2DSprite*>(sprite)->body; }

TEST_F(Pickups, TouchedByEveryPartOfTheTruckItIsCollectedOnce)
{
    start();
    const int coinsBefore = GameState::sharedGameState()->getCoins();
    const int scoreBefore = layer_->score();
    // Kind 1 is worth 25 points and 10 coins, kind 2 is worth 50 points and 20 coins.
    engine::Node* small = layer_->addReward({400.0f, 200.0f}, 1);
    engine::Node* large = layer_->addReward({500.0f, 200.0f}, 2);
    b2Body* smallBody = bodyOf(small);
    b2Body* largeBody = bodyOf(large);
    EXPECT_TRUE(smallBody->GetFixtureList()->IsSensor());
    EXPECT_EQ(smallBody->GetType(), b2_staticBody);

    // Handling takes the sprite out of the layer; this reference keeps it alive for the checks on
    // its parent and body.
    small->retain();
    // Three records for the small pickup and two for the large one. The repeats refer to something
    // already taken and must add nothing.
    record(chassis(), fixtureOf(smallBody), 0.0f);
    record(fixtureOf(smallBody), leftWheel(), 0.0f);
    record(rightWheel(), fixtureOf(smallBody), 0.0f);
    record(fixtureOf(largeBody), chassis(), 0.0f);
    record(fixtureOf(largeBody), chassis(), 0.0f);
    // Counted with both pickups in the world, so the drop of two is theirs.
    const int bodiesBefore = layer_->world->GetBodyCount();
    layer_->simulation().handleCollision();

    EXPECT_EQ(layer_->score(), scoreBefore + 25 + 50);
    EXPECT_EQ(GameState::sharedGameState()->getCoins(), coinsBefore + 30);
    // The run keeps its own count of coins beside the player's total, and both must rise by 30.
    EXPECT_EQ(layer_->simulation().coins(), 30);
    EXPECT_EQ(played("star.mp3"), 2);
    EXPECT_EQ(layer_->world->GetBodyCount(), bodiesBefore - 2);
    EXPECT_EQ(small->parent(), nullptr);
    EXPECT_EQ(static_cast<Box2DSprite*>(small)->body, nullptr);
    // One sparkle burst, replayed on the last pickup taken.
    ASSERT_NE(layer_->starBurst, nullptr);
    EXPECT_EQ(layer_->starBurst->parent(), layer_);
    EXPECT_EQ(layer_->starBurst->zOrder(), -10);
    EXPECT_EQ(layer_->starBurst->position(), large->position());
    EXPECT_EQ(layer_->starBurst->totalParticles(), 15);
    EXPECT_FLOAT_EQ(layer_->starBurst->settings().emissionRate, 15.0f);
    EXPECT_EQ(layer_->starBurst->texture(), engine::TextureCache::shared().addImage("stars.png"));
    small->release();
    // Coins are added without a save; the save comes with the end of the run.
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / "profiledata"));
}

TEST_F(Pickups, AnObstacleTouchingAPickupDoesNothing)
{
    start();
    engine::Node* pickup = layer_->addReward({400.0f, 200.0f}, 1);
    layer_->addDrum({420.0f, 100.0f}, 2);
    b2Body* drum = bodyOf(layer_->getChildByTag(11));
    // A pickup answers to the truck alone; with a drum it keeps its place and the score stays.
    record(fixtureOf(drum), fixtureOf(bodyOf(pickup)), 0.0f);
    const int score = layer_->score();
    layer_->simulation().handleCollision();
    EXPECT_EQ(layer_->score(), score);
    EXPECT_EQ(pickup->parent(), layer_);
}

TEST_F(Pickups, SixPicksEndTheScanAndTheRestWaitsForALaterTouch)
{
    start();
    // One more than a single call to handleCollision() will take.
    engine::Node* pickups[7];
    for (int i = 0; i < 7; ++i)
        pickups[i] = layer_->addReward({400.0f + 40.0f * static_cast<float>(i), 200.0f}, 1);
    for (engine::Node* p : pickups)
        record(chassis(), fixtureOf(bodyOf(p)), 0.0f);
    const float m = layer_->truck->fullMass();
    record(hill(), chassis(), 50.0f * m / 12.0f); // dropped with the rest of the scan
    const int score = layer_->score();
    layer_->simulation().handleCollision();
    EXPECT_EQ(layer_->score(), score + 6 * 25);
    EXPECT_EQ(layer_->damage(), 0);
    EXPECT_EQ(pickups[6]->parent(), layer_);
    // The seventh record is thrown away too, so that pickup can be collected only after a new
    // contact is recorded.
    EXPECT_EQ(layer_->contactListener->count, 0);

    record(leftWheel(), fixtureOf(bodyOf(pickups[6])), 0.0f);
    layer_->simulation().handleCollision();
    EXPECT_EQ(layer_->score(), score + 7 * 25);
}

TEST_F(Pickups, DrivingThroughAPickupCollectsItThroughTheListener)
{
    start();
    frames(90);
    const float x = layer_->truck->position().x + 100.0f;
    engine::Node* pickup = layer_->addReward({x, layer_->terrain().heightAt(x) + 20.0f}, 2);
    // The loop below reads the parent after the pickup has left the layer, so the sprite must
    // outlive its removal.
    pickup->retain();
    const std::int32_t runCoins = layer_->simulation().coins();
    layer_->accelHeld = true;
    // Up to four seconds of driving, ending as soon as the pickup is gone.
    for (int i = 0; i < 240 && pickup->parent(); ++i)
        frames(1);
    EXPECT_EQ(pickup->parent(), nullptr);
    EXPECT_EQ(layer_->simulation().coins() - runCoins, 20);
    pickup->release();
}

TEST_F(Pickups, ListenerKeepsAtMost2045RecordsBetweenFrames)
{
    start();
    ContactListener& listener = *layer_->contactListener;
    listener.clear();
    for (int i = 0; i < 3000; ++i)
        listener.add(hill(), chassis(), 0.0f);
    // Records beyond the limit are dropped, not written past it. The list was cleared first, so
    // the count is of these 3000 alone.
    EXPECT_EQ(listener.count, 2045);
}

} // namespace
