/*
 * Checks that the hash stored with a run changes with what decides how the run plays out: the
 * level, the physics constants and the sizes of the images that shape the bodies. Constants are
 * tried on altered copies of kPhysics through physicsHash(), levels and images through
 * runContentHash() on runs made by runOf(). The image tests work in a temporary asset directory,
 * where one file at a time is swapped. Hashes are compared only with each other, so no expected
 * value has to be kept up to date.
 */
#include "replay/RunFingerprint.h"

#include "../state/TempDir.h"

#include "simulation/BodyImages.h"
#include "support/AssetStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using replay::physicsHash;
using replay::runContentHash;
using simulation::kPhysics;
using simulation::PhysicsConstants;

namespace {

using Fingerprint = fixture::AssetStage;

// Leaves the remaining fields at their defaults, so two of these runs differ only in level, truck
// and wheel.
replay::Replay runOf(int level, int truck = 0, int wheel = 0)
{
    replay::Replay r;
    r.level = level;
    r.truck = truck;
    r.wheel = wheel;
    return r;
}

} // namespace

TEST_F(Fingerprint, EveryLevelHasItsOwnHash)
{
    std::vector<std::uint64_t> hashes;
    for (int level = 1; level <= 60; ++level)
        hashes.push_back(runContentHash(runOf(level)));
    // Level 53 is at index 52. Hashing it again after the other levels shows that the result does
    // not depend on what was hashed before; this has to come before the sort, which moves the
    // entries.
    EXPECT_EQ(runContentHash(runOf(53)), hashes[52]);
    std::sort(hashes.begin(), hashes.end());
    // Sorting puts equal hashes side by side, so finding no equal neighbours means that all 60
    // differ.
    EXPECT_EQ(std::adjacent_find(hashes.begin(), hashes.end()), hashes.end());
}

// Each constant, the rules' private ones too, moves the hash: a replay recorded before such a
// change is refused with a clear line instead of diverging somewhere along the road.
TEST(RunFingerprint, EveryPhysicsConstantIsInTheHash)
{
    using Change = std::function<void(PhysicsConstants&)>;
    // Each entry alters one value. The first moves it by one part in ten million, so a hash of
    // rounded figures would miss it. A constant added to the physics is covered by this test only
    // once it has an entry here.
    const std::pair<const char*, Change> changes[] = {
        {"full pitch", [](PhysicsConstants& p) { p.fullPitch *= 1.0000001; }},
        {"spin share", [](PhysicsConstants& p) { p.spinShare = 0.41; }},
        {"motor decay", [](PhysicsConstants& p) { p.motorDecay = 0.97; }},
        {"steps per second", [](PhysicsConstants& p) { p.stepsPerSecond = 50; }},
        {"velocity iterations", [](PhysicsConstants& p) { p.velocityIterations = 8; }},
        {"position iterations", [](PhysicsConstants& p) { p.positionIterations = 3; }},
        {"sleeping", [](PhysicsConstants& p) { p.allowSleeping = 0; }},
        {"continuous physics", [](PhysicsConstants& p) { p.continuousPhysics = 0; }},
        {"gravity", [](PhysicsConstants& p) { p.gravity.y = -9.8f; }},
        {"hill scale", [](PhysicsConstants& p) { p.hillScale.y = 1.4f; }},
        {"design height", [](PhysicsConstants& p) { p.designHeight = 240.0f; }},
        {"ground friction", [](PhysicsConstants& p) { p.groundFriction = 0.9f; }},
        {"wall friction", [](PhysicsConstants& p) { p.wallFriction = 0.3f; }},
        {"truck start", [](PhysicsConstants& p) { p.truckStartLift = 60.0f; }},
        {"stone material", [](PhysicsConstants& p) { p.stone.density = 21.0f; }},
        {"drum bounce", [](PhysicsConstants& p) { p.drum.restitution = 0.5f; }},
        {"log friction", [](PhysicsConstants& p) { p.log.friction = 0.9f; }},
        {"pickup density", [](PhysicsConstants& p) { p.pickup.density = 2.0f; }},
        {"stone skin", [](PhysicsConstants& p) { p.stoneSkin = 0.02f; }},
        {"standing drums", [](PhysicsConstants& p) { p.firstStandingDrum = 6; }},
        {"a stone's corner", [](PhysicsConstants& p) { p.stoneOutlines[7].vertices[4].x = 0.23f; }},
        {"the cab", [](PhysicsConstants& p) { p.cab.outline.vertices[0].y = 0.9f; }},
        {"the bed's weight", [](PhysicsConstants& p) { p.bed.density = 2.5f; }},
        {"chassis skin", [](PhysicsConstants& p) { p.chassisSkin = 0.02f; }},
        {"truck friction", [](PhysicsConstants& p) { p.truckFriction = 0.8f; }},
        {"wheel density", [](PhysicsConstants& p) { p.wheelDensity = 4.0f; }},
        {"truck category", [](PhysicsConstants& p) { p.truckCategory = 4; }},
        {"truck group", [](PhysicsConstants& p) { p.truckGroup = -2; }},
        {"wheel base", [](PhysicsConstants& p) { p.rightWheelOffset.x = 1.2f; }},
        {"suspension", [](PhysicsConstants& p) { p.suspensionHz = 7.0f; }},
        {"suspension damping", [](PhysicsConstants& p) { p.suspensionDamping = 0.6f; }},
        {"motor torque", [](PhysicsConstants& p) { p.maxMotorTorque = 140.0f; }},
        {"motor speed", [](PhysicsConstants& p) { p.maxMotorSpeed = 20.0f; }},
        {"motor step", [](PhysicsConstants& p) { p.motorSpeedStep = 0.6f; }},
        {"damage", [](PhysicsConstants& p) { p.damagePerImpulse = 10.0f; }},
        {"kick speed", [](PhysicsConstants& p) { p.kickSpeedLimit = 2.5f; }},
        {"coasting", [](PhysicsConstants& p) { p.coastShare = 0.6f; }},
        {"pickups per step", [](PhysicsConstants& p) { p.pickListSize = 5; }},
        {"a pickup's coins", [](PhysicsConstants& p) { p.pickups[1].coins = 25; }},
    };
    const std::uint64_t today = physicsHash(kPhysics);
    // A copy at another address has to give the same hash, so the hash depends on the values and
    // not on where they are stored.
    EXPECT_EQ(physicsHash(PhysicsConstants(kPhysics)), today);
    // Starts with the unchanged hash, so the search for duplicates at the end compares it along
    // with the altered ones.
    std::vector<std::uint64_t> seen{today};
    for (const auto& [name, change] : changes) {
        // A new copy for each entry; otherwise the changes would pile up and a constant left out
        // of the hash would hide behind the ones before it.
        PhysicsConstants changed = kPhysics;
        change(changed);
        const std::uint64_t hash = physicsHash(changed);
        EXPECT_NE(hash, today) << name;
        seen.push_back(hash);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

// The images that size the bodies, each replaced by one of another size in a copy of the
// image set, move the hash of the runs that use them, and only of those.
class RunFingerprintImages : public Fingerprint {
protected:
    void SetUp() override
    {
        Fingerprint::SetUp();
        // copy_file() does not create directories, so sd has to exist before the first image is
        // copied.
        std::filesystem::create_directories(assets_.file("sd"));
        // Takes the images of truck 0 with wheel 0 and of truck 1 with wheel 1, so that both wheel
        // images used below are there. A file that both sets name is simply copied twice.
        for (int model : {0, 1})
            simulation::forEachBodyImage(model, model, [this](const char* file) { copy(file, file); });
        useAssets();
    }
    void copy(const std::string& from, const std::string& to)
    {
        // The source is the real asset directory, not the temporary one, so copying a file onto
        // its own name restores the original. Without overwrite_existing, copying onto a file that
        // is already there would be an error.
        std::filesystem::copy_file(std::string(CRAGTREK_ASSET_DIR) + "/sd/" + from, assets_.file("sd/" + to),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void useAssets()
    {
        // Drops the textures already loaded. Otherwise an image swapped under the same name would
        // keep its old size, and the hash would not move.
        engine::TextureCache::shared().removeAll();
        engine::FileUtils::shared().setAssetRoot(assets_.path() + "/");
    }

    TempDir assets_;
};

TEST_F(RunFingerprintImages, ABodyImageOfAnotherSizeIsAnotherRun)
{
    // Both reference hashes are taken from the unaltered copies, before the first swap.
    const std::uint64_t firstTruck = runContentHash(runOf(12));
    const std::uint64_t secondWheel = runContentHash(runOf(12, 0, 1));
    EXPECT_NE(secondWheel, firstTruck);
    // image replaced, by an image of another size
    const std::pair<const char*, const char*> cases[] = {
        {"wheel.png", "wheel2.png"}, {"truck.png", "drum6.png"}, {"stone3.png", "stone7.png"},
        {"drum6.png", "drum1.png"},  {"wood1.png", "drum2.png"}, {"reward2.png", "reward.png"},
    };
    for (const auto& [image, other] : cases) {
        // The arguments are source, then target, the reverse of the pair: for the first case the
        // contents of wheel2.png are written to wheel.png.
        copy(other, image);
        useAssets();
        EXPECT_NE(runContentHash(runOf(12)), firstTruck) << image;
        copy(image, image);
        useAssets();
        // Getting the first hash back shows that the swap alone moved it, and that the next case
        // starts from the original images.
        EXPECT_EQ(runContentHash(runOf(12)), firstTruck) << image;
    }
    // The second wheel's image is not the first truck's business.
    copy("wheel.png", "wheel2.png");
    useAssets();
    EXPECT_EQ(runContentHash(runOf(12)), firstTruck);
    // Proves that the swap took effect, so the unchanged hash above is not just an old image still
    // in the cache.
    EXPECT_NE(runContentHash(runOf(12, 0, 1)), secondWheel);
}
