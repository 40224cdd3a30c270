#include "engine/actions/ActionInterval.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    double t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0;
    if (t + kActionTimeSlack >= 1.0) {
        t = 1.0;
        done_ = true;
    }
    update(static_cast<float>(t < 0.0 ? 0.0 : t));
}

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

} // namespace engine
