#pragma once

#include "levels/LevelData.h"

// One table per chapter of ten levels, written by tools/levelgen.
namespace levels::data {

extern const LevelRecord kChapter1[10];
extern const LevelRecord kChapter2[10];
extern const LevelRecord kChapter3[10];
extern const LevelRecord kChapter4[10];
extern const LevelRecord kChapter5[10];
extern const LevelRecord kChapter6[10];

} // namespace levels::data
