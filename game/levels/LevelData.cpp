/*
 * Looks up level records and makes the halved copies of their vertices.
 */
#include "levels/LevelData.h"

#include "levels/data/Chapters.h"

namespace levels {

const LevelRecord& levelRecord(int level)
{
    if (level < 1 || level > kLevelCount)
        level = 1;
    // With ten levels to a chapter, level 23 has index 22: third chapter, third row.
    const int index = level - 1;
    return data::kChapters[index / data::kChapterSize][index % data::kChapterSize];
}

int halveVertices(const engine::Vec2* stored, int count, engine::Vec2* out)
{
    const int n = count < kMaxOutlineVertices ? count : kMaxOutlineVertices;
    for (int i = 0; i < n; ++i)
        out[i] = stored[i] * 0.5f;
    return n < 0 ? 0 : n;
}

} // namespace levels
