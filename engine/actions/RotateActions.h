#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the node to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float start_ = 0.0f;
    float delta_ = 0.0f;

private:
    float end_;
};

// Turns the node by an angle (degrees, clockwise), however large.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

private:
    RotateBy(float duration, float degrees) : RotateTo(duration, 0.0f), by_(degrees) {}
    float by_;
};

} // namespace engine
