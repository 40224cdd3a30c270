#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionWrapper.h"

namespace engine {

// Runs its action on the curve t^rate: slow start for rate > 1.
class EaseIn : public ActionWrapper<ActionInterval, ActionInterval> {
public:
    static EaseIn* create(ActionInterval* action, float rate);

    void update(float t) override;
    float rate() const { return rate_; }

private:
    EaseIn(ActionInterval* action, float rate) : ActionWrapper(action, action->duration()), rate_(rate) {}
    float rate_;
};

} // namespace engine
