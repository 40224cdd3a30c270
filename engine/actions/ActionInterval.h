#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Runs for duration seconds: each step adds dt and applies elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    double elapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0.0;
    double perSecond_ = 0.0;
    bool done_ = false;
};

// Waits; usually the first part of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override { (void)t; }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Progress that a composite or the frame clock reached within rounding of the end counts
// as the end, so a 1 s action is done after 60 steps of 1/60 s.
constexpr double kActionTimeSlack = 1e-6;

} // namespace engine
