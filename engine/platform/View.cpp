/*
 * Fits the design area into the frame, recomputing scale and offset whenever either size is set.
 */
#include "engine/platform/View.h"

#include <algorithm>

namespace engine {

void View::setFrameSize(Size pixels)
{
    frame_ = pixels;
    update();
}

void View::setDesignResolutionSize(float width, float height)
{
    design_ = Size(width, height);
    update();
}

void View::update()
{
    // Scale 1 here keeps frameToDesign from dividing by zero.
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        scale_ = 1.0f;
        offset_ = Vec2();
        return;
    }
    // A 960x720 frame over a 480x320 design gives min(2, 2.25) = 2 and offset (0, 40).
    scale_ = std::min(frame_.width / design_.width, frame_.height / design_.height);
    offset_ = Vec2((frame_.width - design_.width * scale_) * 0.5f, (frame_.height - design_.height * scale_) * 0.5f);
}

Rect View::viewport() const { return Rect(offset_, design_ * scale_); }

Vec2 View::frameToDesign(Vec2 pixelTopLeft) const
{
    const float yUp = frame_.height - pixelTopLeft.y;
    return Vec2((pixelTopLeft.x - offset_.x) / scale_, (yUp - offset_.y) / scale_);
}

} // namespace engine
