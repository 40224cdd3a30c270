/*
 * Boils down what a run's course depends on to one 64-bit number, so a replay can be matched with
 * the data in use. Both entry points feed values one by one into a ContentHash and share
 * addPhysics; adding or dropping a value, or changing the order, changes what is hashed, and
 * replays stored earlier then stop matching.
 */
#include "replay/RunFingerprint.h"

#include "levels/LevelData.h"
#include "replay/ContentHash.h"
#include "simulation/BodyImages.h"
#include "simulation/Simulation.h"
#include "simulation/StepControls.h"
#include "world/WorldScale.h"

#include <bit>

namespace replay {
namespace {

void addOutline(ContentHash& hash, engine::Size size, const engine::Vec2* vertices, int count)
{
    hash.add(size.width);
    hash.add(size.height);
    // Goes in ahead of the points, so that where one outline ends is hashed too.
    hash.add(static_cast<std::int32_t>(count));
    for (int i = 0; i < count; ++i) {
        hash.add(vertices[i].x);
        hash.add(vertices[i].y);
    }
}

void addPhysics(ContentHash& hash, const simulation::PhysicsConstants& physics)
{
    // std::bit_cast compiles only while both types have the same size, so a constant added without
    // its word stops the build.
    for (std::uint32_t word : std::bit_cast<simulation::PhysicsWords>(physics))
        hash.add(word);
    // Facts of the layers below and of the controls that the physics is scaled by.
    hash.add(kPointsPerMetre);
    hash.add(static_cast<std::int32_t>(simulation::StepControls::kPitchUnit));
}

} // namespace

std::uint64_t physicsHash(const simulation::PhysicsConstants& physics)
{
    ContentHash hash;
    addPhysics(hash, physics);
    return hash.value();
}

// Reads only the level, truck and wheel of setup, so it can be called before the replay's own hash
// field is filled.
std::uint64_t runContentHash(const Replay& setup)
{
    ContentHash hash;
    hash.add(static_cast<std::int32_t>(setup.level));
    const levels::LevelRecord& record = levels::levelRecord(setup.level);
    hash.add(static_cast<std::int32_t>(record.pieceCount));
    for (int i = 0; i < record.pieceCount; ++i)
        addOutline(hash, record.pieces[i].size, record.pieces[i].vertices, record.pieces[i].count);
    hash.add(static_cast<std::int32_t>(record.moduleCount));
    for (int i = 0; i < record.moduleCount; ++i) {
        const levels::ModuleDef& module = record.modules[i];
        addOutline(hash, module.size, module.vertices, module.count);
        hash.add(module.position.x);
        hash.add(module.position.y);
        hash.add(static_cast<std::int32_t>(module.textureNumber));
    }
    hash.add(static_cast<std::int32_t>(record.timeLimit));
    addPhysics(hash, simulation::kPhysics);
    simulation::forEachBodyImage(setup.truck, setup.wheel, [&hash](const char* file) {
        const engine::Size size = simulation::bodyImageSize(file);
        hash.add(size.width);
        hash.add(size.height);
    });
    return hash.value();
}

} // namespace replay
