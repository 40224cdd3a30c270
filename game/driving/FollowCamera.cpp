#include "driving/FollowCamera.h"

#include <algorithm>

namespace driving {

CameraPose followTruck(engine::Vec2 target, engine::Size winSize, float levelWidth, float currentScale)
{
    const float w = winSize.width;
    const float h = winSize.height;
    float offX = std::min(w * 0.25f - target.x, 0.0f);
    offX = std::max(offX, w - levelWidth);
    const float offY = std::min(h * 0.5f - target.y, 0.0f);

    float scale;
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
    return pose;
}

} // namespace driving
