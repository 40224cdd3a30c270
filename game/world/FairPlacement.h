#pragma once

#include "engine/base/Geometry.h"
#include "world/ModuleLayout.h"

#include <utility>
#include <vector>

namespace world {

// A stretch of the level along x, in metres.
struct Stretch {
    float from = 0.0f;
    float to = 0.0f;
};

// What the dressing must not do to a laid level: put a loose obstacle where it decides a run
// (the run-up of a pit, a gap or a kicker, and where a truck comes down past a drop), or a
// pickup inside solid ground, where it can be neither seen nor taken.
class FairPlacement {
public:
    // The hill key points (points) and the level's modules, before anything is dressed.
    void survey(const engine::Vec2* keyPoints, int count, const std::vector<ModuleLayout>& modules);

    // x in level points.
    bool keepsClear(float x) const;
    // point in level points: below the hill line or inside a module.
    bool buried(engine::Vec2 point) const;
    bool insideModule(engine::Vec2 point) const;
    // The highest solid surface, hill or module, at point.x and not above point.y; level points.
    float surfaceBelow(engine::Vec2 point) const;
    // spot in level points, where a drum or log would be put: whether it must not go there,
    // because it would roll away from it (more than a short way, or into a stretch kept clear)
    // or come to rest at the foot of a fall. Loose round things gather in the hollows and at
    // the foot of the climbs they roll down, and a truck coming down a fall meets them nose
    // first.
    bool keepsRollersOff(engine::Vec2 spot) const;

    // In order along x, none overlapping.
    const std::vector<Stretch>& clearStretches() const { return clear_; }

private:
    float hillHeight(float x) const;
    float groundHeight(float x) const;
    float surfaceUnder(float x, float y) const; // metres
    // Whether module m's outline reaches over x: only then can it have a surface there.
    bool spans(std::size_t m, float x) const { return x >= spans_[m].first && x < spans_[m].second; }
    float restingPlace(engine::Vec2 p) const; // metres

    std::vector<engine::Vec2> hill_;                 // metres
    std::vector<std::vector<engine::Vec2>> modules_; // closed outlines, metres
    std::vector<bool> overhang_;                     // a module the truck drives under, not on
    // Where each module's outline starts and ends along the level: most modules are far from
    // any x asked, and the driver asks every step.
    std::vector<std::pair<float, float>> spans_;
    std::vector<Stretch> clear_;
};

} // namespace world
