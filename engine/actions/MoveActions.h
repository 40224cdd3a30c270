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
    MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}
    Vec2 start_;
    Vec2 delta_;

private:
    Vec2 end_;
};

// Moves the node by delta from where it is at the start.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;

private:
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, Vec2()), by_(delta) {}
    Vec2 by_;
};

} // namespace engine
