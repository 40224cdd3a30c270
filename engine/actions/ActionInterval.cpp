#include "engine/actions/ActionInterval.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
    // A multiplication each step instead of a division: the length is fixed once started.
    perSecond_ = duration_ > 0.0f ? 1.0 / duration_ : 0.0;
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    double t = duration_ > 0.0f ? elapsed_ * perSecond_ : 1.0;
    if (t + kActionTimeSlack >= 1.0) {
        t = 1.0;
        done_ = true;
    }
    update(static_cast<float>(t < 0.0 ? 0.0 : t));
}

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

} // namespace engine
