#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// Something a node does over time. The action manager retains an action while it runs,
// calls startWithTarget once, then step(dt) every frame until isDone(), then stop().
// update(t) applies progress t in [0, 1]; composite actions drive their parts through it.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Also the sign that the action was cut short: after stop() the target is gone, and a
    // composite that sees this mid-update returns at once.
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual void update(float t) = 0;
    virtual bool isDone() const { return true; }

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // Factory tail: hands the new action to the autorelease pool.
    template <class T>
    static T* autoreleased(T* action)
    {
        action->autorelease();
        return action;
    }

    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known length (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0.0f ? 0.0f : duration) {}
    float duration_;
};

} // namespace engine
