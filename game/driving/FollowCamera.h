#pragma once

#include "engine/base/Geometry.h"
#include "world/HillTerrain.h"

namespace driving {

// Where the camera puts the level layer for a target at (tx, ty): a quarter of the screen
// from the left and at most mid-height, stopping at the level's end; zoomed out while the
// target is high, and back in over the last one and a half screens.
struct CameraPose {
    engine::Vec2 backdropPosition; // the camera offset, without the zoom
    engine::Vec2 layerPosition;    // the offset times the zoom
    float scale = 1.0f;
    float viewLeftX = 0.0f;   // level x at the left screen edge, before the zoom
    float viewBottomY = 0.0f; // level y at the bottom screen edge, before the zoom
};

constexpr float kMinZoom = 0.75f;
constexpr float kMaxZoom = 1.0f;

// The whole level at once: its width and the height of its outline fit the screen between
// the HUD's rows, centred. The backdrop stays as at the level's start, filling the screen
// (its strips begin at the level's left end, which the view shows with a margin).
CameraPose wholeLevel(const world::HillTerrain& terrain, engine::Size winSize);

CameraPose followTruck(engine::Vec2 target, engine::Size winSize, float levelWidth, float currentScale);

} // namespace driving
