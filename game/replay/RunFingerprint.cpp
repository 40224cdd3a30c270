#include "replay/RunFingerprint.h"

#include "levels/LevelData.h"
#include "replay/ContentHash.h"
#include "simulation/MotorSpeed.h"
#include "simulation/Simulation.h"
#include "simulation/TruckBody.h"

namespace replay {
namespace {

void addOutline(ContentHash& hash, engine::Size size, const engine::Vec2* vertices, int count)
{
    hash.add(size.width);
    hash.add(size.height);
    hash.add(static_cast<std::int32_t>(count));
    for (int i = 0; i < count; ++i) {
        hash.add(vertices[i].x);
        hash.add(vertices[i].y);
    }
}

// The physics figures the simulation publishes; those private to its rules are caught by
// the proof runs instead.
void addPhysics(ContentHash& hash)
{
    using simulation::Simulation;
    using simulation::TruckBody;
    for (float f : {Simulation::kStep, Simulation::kHillScale.x, Simulation::kHillScale.y, TruckBody::kSuspensionHz,
                    TruckBody::kSuspensionDamping, TruckBody::kLeftWheelOffset.x, TruckBody::kLeftWheelOffset.y,
                    TruckBody::kRightWheelOffset.x, TruckBody::kRightWheelOffset.y, simulation::kMaxMotorSpeed,
                    simulation::kMotorSpeedStep})
        hash.add(f);
}

} // namespace

std::uint64_t runContentHash(int level)
{
    ContentHash hash;
    hash.add(static_cast<std::int32_t>(level));
    const levels::LevelRecord& record = levels::levelRecord(level);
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
    addPhysics(hash);
    return hash.value();
}

} // namespace replay
