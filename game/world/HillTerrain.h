#pragma once

#include "engine/base/Geometry.h"

namespace world {

constexpr int kMaxHillKeyPoints = 1000;

// The hill outline of a level: ground pieces laid side by side, stretched, closed at both
// ends. Slot 0 is reserved for the left side point.
struct HillTerrain {
    engine::Vec2 hillKeyPoints[kMaxHillKeyPoints];
    int hillKeyPointCount = 0;
    // While pieces are added the x where the next one starts; afterwards the right end.
    float levelWidth = 0.0f;

    // vertices in metres relative to the piece's centre, size in points, both already
    // halved by the level; winW is the logical screen width, which sets the subdivision.
    void generateHillsFromVerts(const engine::Vec2* vertices, int count, engine::Size size, float winW);
    void stretchHillVertice(float sx, float sy);
    void insertSideHillVertice();

    // Height of the outline at x (level points), between the key points around it; the end
    // heights beyond either end.
    float heightAt(float x) const;
};

} // namespace world
