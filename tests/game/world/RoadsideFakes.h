#pragma once

#include "levels/LevelData.h"
#include "world/ObstaclePlan.h"
#include "world/RandomSource.h"
#include "world/RoadsideBuilder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace fixture {

// Hands out a script of numbers, then a fixed value; counts the draws.
class ScriptedRandom : public world::RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> script = {}, int then = 0) : script_(std::move(script)), then_(then) {}
    int next() override
    {
        const int value = draws_ < static_cast<int>(script_.size()) ? script_[draws_] : then_;
        ++draws_;
        return value;
    }
    int draws() const { return draws_; }

private:
    std::vector<int> script_;
    int then_;
    int draws_ = 0;
};

// The C library generator from a fixed seed.
class SeededRandom : public world::RandomSource {
public:
    explicit SeededRandom(unsigned seed) { std::srand(seed); }
    int next() override { return std::rand(); }
};

struct Placed {
    std::string what; // "reward1", "stone3", "wood", "drum5", or the decoration's file
    engine::Vec2 point;
    int z = 0;
    int tag = world::kNoTag;
    engine::Vec2 anchor;
};

// Records what the rules ask for; images are 40 x 60 points.
class RecordingBuilder : public world::RoadsideBuilder {
public:
    void addReward(engine::Vec2 point, int kind) override
    {
        placed.push_back({"reward" + std::to_string(kind), point, 0, world::kNoTag, {}});
    }
    void addStone(engine::Vec2 point, int kind) override
    {
        placed.push_back({"stone" + std::to_string(kind), point, 0, world::kNoTag, {}});
    }
    void addDrum(engine::Vec2 point, int kind) override
    {
        placed.push_back({"drum" + std::to_string(kind), point, 0, world::kNoTag, {}});
    }
    void addStaticWood(engine::Vec2 point) override { placed.push_back({"wood", point, 0, world::kNoTag, {}}); }
    void addDecoration(const char* file, engine::Vec2 point, engine::Vec2 anchor, int tag, int z) override
    {
        placed.push_back({file, point, z, tag, anchor});
    }
    engine::Size imageSize(const char*) override { return {40, 60}; }

    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const Placed& p : placed)
            n += p.what.rfind(prefix, 0) == 0;
        return n;
    }
    const Placed* find(const std::string& what) const
    {
        for (const Placed& p : placed)
            if (p.what == what)
                return &p;
        return nullptr;
    }
    bool isObstacle(const Placed& p) const
    {
        return p.what.rfind("stone", 0) == 0 || p.what.rfind("drum", 0) == 0 || p.what == "wood";
    }

    std::vector<Placed> placed;
};

// A level's dressing as the game sets it up at the narrowest screen: its own obstacle limit.
inline world::DressingContext levelContext(int level, float levelWidth = 10020.0f)
{
    return {level, 480.0f, levelWidth, nullptr, levels::levelRecord(level).obstacleLimit};
}

} // namespace fixture
