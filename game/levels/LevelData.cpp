#include "levels/LevelData.h"

#include "levels/data/Chapters.h"

namespace levels {

const LevelRecord& levelRecord(int level)
{
    static const LevelRecord* const chapters[] = {data::kChapter1, data::kChapter2, data::kChapter3,
                                                  data::kChapter4, data::kChapter5, data::kChapter6};
    if (level < 1 || level > kLevelCount)
        level = 1;
    const int index = level - 1;
    return chapters[index / 10][index % 10];
}

int halveVertices(const engine::Vec2* stored, int count, engine::Vec2* out)
{
    const int n = count < kMaxOutlineVertices ? count : kMaxOutlineVertices;
    for (int i = 0; i < n; ++i)
        out[i] = stored[i] * 0.5f;
    return n < 0 ? 0 : n;
}

} // namespace levels
