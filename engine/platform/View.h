#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The drawing surface as the game sees it: the frame in pixels and the logical design size
// in points, mapped with one uniform factor and centred (letterboxed outside the aspect).
class View {
public:
    void setFrameSize(Size pixels);
    Size frameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height);
    Size designResolutionSize() const { return design_; }

    // Pixels per point on screen, and the lower-left corner of the design area in the frame.
    float scale() const { return scale_; }
    Vec2 offset() const { return offset_; }
    // The viewport rectangle in frame pixels.
    Rect viewport() const;
    // A frame pixel position (origin top-left, as windows report it) to design points (origin
    // bottom-left).
    Vec2 frameToDesign(Vec2 pixelTopLeft) const;

private:
    void update();
    Size frame_{480, 320};
    Size design_{480, 320};
    float scale_ = 1.0f;
    Vec2 offset_;
};

} // namespace engine
