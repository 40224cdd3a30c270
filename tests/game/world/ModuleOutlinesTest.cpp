/*
 * Takes the outline of each module in the level data through halving, layout and triangulation,
 * and expects every one to be cut completely.
 */
#include "world/ModuleLayout.h"
#include "world/Triangulate.h"

#include "levels/LevelData.h"

#include <gtest/gtest.h>

namespace {

// A failed triangulation leaves holes in the drawn modules.
TEST(Triangulate, EveryModuleOutlineOfEveryLevelTriangulates)
{
    int modules = 0;
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        const levels::LevelRecord& record = levels::levelRecord(level);
        modules += record.moduleCount;
        for (int m = 0; m < record.moduleCount; ++m) {
            const levels::ModuleDef& def = record.modules[m];
            engine::Vec2 halved[levels::kMaxOutlineVertices];
            const int count = levels::halveVertices(def.vertices, def.count, halved);
            const world::ModuleLayout layout = world::layoutModule(halved, count, def.size * 0.5f,
                                                                   def.position * 0.5f, {2.0f, 1.5f}, 1.0f);
            Vector2dVector contour;
            for (const engine::Vec2& p : layout.polygon)
                contour.emplace_back(p.x, p.y);
            Vector2dVector result;
            EXPECT_TRUE(Triangulate::Process(contour, result)) << "level " << level << " module " << m + 1;
            // A simple outline of n points cuts into n - 2 triangles, so 12 points need 30
            // corners; a smaller result would mean a hole even if Process reported success.
            EXPECT_EQ(result.size(), 3u * (contour.size() - 2)) << "level " << level << " module " << m + 1;
        }
    }
    // Pins the amount of data visited; without it, empty module lists would let the loops pass
    // with nothing checked.
    EXPECT_EQ(modules, 212);
}

} // namespace
