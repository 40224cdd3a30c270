#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    return action ? autoreleased(new EaseIn(action, rate)) : nullptr;
}

EaseIn::EaseIn(ActionInterval* action, float rate) : ActionInterval(action->duration()), inner_(action), rate_(rate)
{
    inner_->retain();
}

EaseIn::~EaseIn() { inner_->release(); }

void EaseIn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseIn::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void EaseIn::update(float t) { inner_->update(std::pow(t, rate_)); }

} // namespace engine
