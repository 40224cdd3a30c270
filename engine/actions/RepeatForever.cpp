/*
 * Steps the inner action and, once it is done, restarts it with the time it overran.
 */
#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}

void RepeatForever::step(float dt)
{
    inner_->step(dt);
    if (!target_ || !inner_->isDone())
        return;
    // Must be read before the restart, which sets elapsed back to 0.
    const double over = inner_->elapsed() - inner_->duration();
    inner_->startWithTarget(target_);
    if (over > kActionTimeSlack)
        inner_->step(static_cast<float>(over));
}

} // namespace engine
