#include "replay/RunFingerprint.h"

#include "levels/LevelData.h"
#include "replay/ContentHash.h"
#include "state/GameManager.h"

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
    hash.add(GameManager::getLevelParam(level).timeLimit);
    return hash.value();
}

} // namespace replay
