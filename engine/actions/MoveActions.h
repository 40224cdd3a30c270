#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves the node from where it is at the start to position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // relative: value is the distance to travel rather than the place to reach.
    MoveTo(float duration, Vec2 value, bool relative) : ActionInterval(duration), value_(value), relative_(relative) {}

private:
    Vec2 value_;
    bool relative_;
    Vec2 start_;
    Vec2 delta_;
};

// Moves the node by delta from where it is at the start.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, Vec2 delta);

private:
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, delta, true) {}
};

} // namespace engine
