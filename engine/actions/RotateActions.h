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
    // relative: degrees is the turn to make, however large, rather than the angle to reach.
    RotateTo(float duration, float degrees, bool relative)
        : ActionInterval(duration), degrees_(degrees), relative_(relative)
    {
    }

private:
    float degrees_;
    bool relative_;
    float start_ = 0.0f;
    float delta_ = 0.0f;
};

// Turns the node by an angle (degrees, clockwise), however large.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);

private:
    RotateBy(float duration, float degrees) : RotateTo(duration, degrees, true) {}
};

} // namespace engine
