/*
 * Runs its parts side by side on one clock, giving each its own progress and stopping it when its
 * length is up. The longest part sets the duration.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    return autoreleased(new Spawn(actions));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(0.0f), parts_(actions), finished_(parts_.size(), false)
{
    for (FiniteTimeAction* action : parts_)
        duration_ = std::max(duration_, action->duration());
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        finished_[i] = false;
        parts_[i]->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (!finished_[i]) {
            finished_[i] = true;
            parts_[i]->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
        if (finished_[i])
            continue;
        const double length = parts_[i]->duration();
        // An instant part has length 0, so it ends at the first update and is never divided by. In
        // a 2 s spawn at t = 0.25, a 1 s part gets 0.5.
        const bool ends = t >= 1.0f || now + kActionTimeSlack >= length;
        parts_[i]->update(ends ? 1.0f : static_cast<float>(now / length));
        // If the update stopped this spawn, stop has already dealt with this part, so it is not
        // stopped twice.
        if (ends && target_) {
            finished_[i] = true;
            parts_[i]->stop();
        }
    }
}

} // namespace engine
