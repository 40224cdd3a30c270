#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace world {

// Node tags of the decorations without bodies.
constexpr int kTreeTag = 4;
constexpr int kSignTag = 5;
constexpr int kNoTag = engine::kInvalidTag;

// Makes the objects the roadside rules decide on; the driving simulation implements it.
// Points are level coordinates in points.
class RoadsideBuilder {
public:
    virtual ~RoadsideBuilder() = default;
    virtual void addReward(engine::Vec2 point, int kind) = 0;
    virtual void addStone(engine::Vec2 point, int kind) = 0;
    virtual void addDrum(engine::Vec2 point, int kind) = 0;
    virtual void addStaticWood(engine::Vec2 point) = 0;
    // A sprite without a body (trees, signs, start and finish marks).
    virtual void addDecoration(const char* file, engine::Vec2 point, engine::Vec2 anchor, int tag, int z) = 0;
    // Content size of an image, in points (zero when it cannot be read).
    virtual engine::Size imageSize(const char* file) = 0;
};

} // namespace world
