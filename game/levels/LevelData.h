#pragma once

#include "engine/base/Geometry.h"
#include "levels/data/LevelCount.h"

// The compiled-in levels, one record per row of the level table (LevelTable.txt), the
// geometry in the stored form: sizes, positions and vertices are the un-halved values.
// Whoever lays a level takes halved copies; the records never change, so a level can be built
// any number of times.
namespace levels {

constexpr int kMaxPieces = 5;
// An obstacle limit below zero: the level gets no loose obstacles at all.
constexpr int kNoObstacles = -1;
// No piece or module outline has more vertices than this.
constexpr int kMaxOutlineVertices = 128;

struct GroundPiece {
    engine::Size size;
    int count;
    const engine::Vec2* vertices;
};

struct ModuleDef {
    engine::Size size;
    engine::Vec2 position;
    int textureNumber;
    int count;
    const engine::Vec2* vertices;
};

struct LevelRecord {
    int pieceCount;
    GroundPiece pieces[kMaxPieces];
    int moduleCount;
    const ModuleDef* modules;
    int timeLimit; // seconds on the clock at the start
    // The roadside dressing adds loose obstacles until their total passes this.
    int obstacleLimit;

    bool hasModules() const { return moduleCount > 0; }
    bool hasObstacles() const { return obstacleLimit != kNoObstacles; }
};

// Level 1..kLevelCount; a number outside that range gives level 1, so a bad level number can
// never reach past the table.
const LevelRecord& levelRecord(int level);

// Writes the halved copy of count stored vertices (at most kMaxOutlineVertices) to out and
// returns how many it wrote.
int halveVertices(const engine::Vec2* stored, int count, engine::Vec2* out);

// Calls lay(vertices, count, size) once per ground piece, in order, with halved values.
template <typename Lay>
void forEachHalvedPiece(const LevelRecord& level, Lay&& lay)
{
    engine::Vec2 halved[kMaxOutlineVertices];
    for (int i = 0; i < level.pieceCount; ++i) {
        const GroundPiece& piece = level.pieces[i];
        const int n = halveVertices(piece.vertices, piece.count, halved);
        lay(static_cast<const engine::Vec2*>(halved), n, piece.size * 0.5f);
    }
}

// Calls add(vertices, count, size, position, textureNumber) once per module, in table order,
// with halved values.
template <typename Add>
void forEachHalvedModule(const LevelRecord& level, Add&& add)
{
    engine::Vec2 halved[kMaxOutlineVertices];
    for (int i = 0; i < level.moduleCount; ++i) {
        const ModuleDef& module = level.modules[i];
        const int n = halveVertices(module.vertices, module.count, halved);
        add(static_cast<const engine::Vec2*>(halved), n, module.size * 0.5f, module.position * 0.5f,
            module.textureNumber);
    }
}

} // namespace levels
