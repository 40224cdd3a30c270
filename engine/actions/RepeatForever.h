#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionWrapper.h"

namespace engine {

// Restarts its action each time it ends, carrying the time left over into the next round.
class RepeatForever : public ActionWrapper<Action, ActionInterval> {
public:
    static RepeatForever* create(ActionInterval* action);

    void step(float dt) override;
    void update(float t) override { (void)t; }
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(ActionInterval* action) : ActionWrapper(action) {}
};

} // namespace engine
