/*
 * Computes camera poses from level, target and screen sizes, keeping no state between calls. One
 * pose fits the whole outline on screen, the other trails a target, and its zoom near the level's
 * end builds on the scale passed in.
 */
#include "driving/FollowCamera.h"

#include <algorithm>

namespace driving {

CameraPose wholeLevel(const world::HillTerrain& terrain, engine::Size winSize)
{
    // Room above the outline for modules and a flying truck, and for the HUD's rows.
    constexpr float kBand = 0.62f;
    constexpr float kHeadroom = 1.3f;
    float low = terrain.hillKeyPointCount > 0 ? terrain.hillKeyPoints[0].y : 0.0f;
    float high = low;
    for (int i = 0; i < terrain.hillKeyPointCount; ++i) {
        low = std::min(low, terrain.hillKeyPoints[i].y);
        high = std::max(high, terrain.hillKeyPoints[i].y);
    }
    const float width = std::max(terrain.levelWidth, 1.0f);
    const float height = std::max((high - low) * kHeadroom, 1.0f);
    // The smaller scale wins, so neither the width nor the height overflows its share.
    const float scale = std::min(0.96f * winSize.width / width, kBand * winSize.height / height);
    CameraPose pose;
    pose.scale = scale;
    pose.layerPosition = engine::Vec2(winSize.width * 0.5f - width * 0.5f * scale,
                                      winSize.height * 0.5f - (low + height * 0.5f) * scale);
    pose.viewLeftX = -pose.layerPosition.x / scale;
    pose.viewBottomY = -pose.layerPosition.y / scale;
    return pose;
}

CameraPose followTruck(engine::Vec2 target, engine::Size winSize, float levelWidth, float currentScale)
{
    const float w = winSize.width;
    const float h = winSize.height;
    // At w = 480 a target at x = 300 gives -180; left of 120 the offset stays 0, so the view never
    // starts before the level.
    float offX = std::min(w * 0.25f - target.x, 0.0f);
    offX = std::max(offX, w - levelWidth);
    const float offY = std::min(h * 0.5f - target.y, 0.0f);

    float scale;
    // Here the zoom grows 3% per call until the clamp stops it at 1.
    if (static_cast<double>(levelWidth) - 1.5 * w < target.x)
        scale = currentScale * 1.03f;
    else
        scale = target.y > 0.0f ? (2.0f * h * 0.25f) / target.y : 1.0f;
    scale = std::clamp(scale, kMinZoom, kMaxZoom);

    CameraPose pose;
    pose.backdropPosition = engine::Vec2(offX, offY);
    pose.layerPosition = engine::Vec2(offX * scale, offY * scale);
    pose.scale = scale;
    pose.viewLeftX = -offX;
    pose.viewBottomY = -offY;
    return pose;
}

} // namespace driving
