#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    inner_->step(dt);
    if (!target_ || !inner_->isDone())
        return;
    const double over = inner_->elapsed() - inner_->duration();
    inner_->startWithTarget(target_);
    if (over > kActionTimeSlack)
        inner_->step(static_cast<float>(over));
}

} // namespace engine
