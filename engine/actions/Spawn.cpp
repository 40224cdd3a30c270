#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> parts;
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions)
        if (action) {
            parts.push_back(action);
            duration = std::max(duration, action->duration());
        }
    return autoreleased(new Spawn(std::move(parts), duration));
}

Spawn::Spawn(std::vector<FiniteTimeAction*> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), finished_(actions_.size(), false)
{
    for (FiniteTimeAction* action : actions_)
        action->retain();
}

Spawn::~Spawn()
{
    for (FiniteTimeAction* action : actions_)
        action->release();
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = false;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i])
            continue;
        const double length = actions_[i]->duration();
        const bool ends = t >= 1.0f || now + kActionTimeSlack >= length;
        actions_[i]->update(ends ? 1.0f : static_cast<float>(now / length));
        if (ends && target_) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

} // namespace engine
