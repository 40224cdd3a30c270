#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Runs its action faster (speed > 1) or slower; the speed may change while it runs.
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    ~Speed() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override { inner_->update(t); }
    bool isDone() const override { return inner_->isDone(); }

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    Action* innerAction() const { return inner_; }

private:
    Speed(Action* action, float speed);
    Action* inner_;  // retained
    float speed_;
};

} // namespace engine
