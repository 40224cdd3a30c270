#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the node from its scale at the start to the given one.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    // New values (scales, or factors for ScaleBy) for the next run, so a kept action can
    // aim somewhere else each time it is run.
    void retarget(float x, float y);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // relative: the values are factors on the scale at the start rather than the scale to reach.
    ScaleTo(float duration, float x, float y, bool relative)
        : ActionInterval(duration), valueX_(x), valueY_(y), relative_(relative)
    {
    }

private:
    float valueX_, valueY_;
    bool relative_;
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_ = 1.0f, endY_ = 1.0f;
};

// Multiplies the node's scale at the start by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

private:
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy, true) {}
};

} // namespace engine
