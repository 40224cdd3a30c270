#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the node from its scale at the start to the given one.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_, endY_;
};

// Multiplies the node's scale at the start by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, 1.0f, 1.0f), byX_(fx), byY_(fy) {}
    float byX_, byY_;
};

} // namespace engine
