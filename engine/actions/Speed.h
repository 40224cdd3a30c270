#pragma once

#include "engine/actions/ActionWrapper.h"
#include "engine/scene/Action.h"

namespace engine {

// Runs its action faster (speed > 1) or slower; the speed may change while it runs.
class Speed : public ActionWrapper<Action, Action> {
public:
    static Speed* create(Action* action, float speed);

    void step(float dt) override { inner_->step(dt * speed_); }
    void update(float t) override { inner_->update(t); }
    bool isDone() const override { return inner_->isDone(); }

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

private:
    Speed(Action* action, float speed) : ActionWrapper(action), speed_(speed) {}
    float speed_;
};

} // namespace engine
