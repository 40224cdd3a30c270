#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> parts;
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions)
        if (action) {
            parts.push_back(action);
            duration += action->duration();
        }
    return autoreleased(new Sequence(std::move(parts), duration));
}

Sequence::Sequence(std::vector<FiniteTimeAction*> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions))
{
    double end = 0.0;
    for (FiniteTimeAction* action : actions_) {
        action->retain();
        end += action->duration();
        ends_.push_back(end);
    }
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* action : actions_)
        action->release();
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    if (current_ < actions_.size() && currentStarted_)
        actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    const double now = t >= 1.0f ? ends_.empty() ? 0.0 : ends_.back() : static_cast<double>(t) * duration_;
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double end = ends_[current_];
        const double length = action->duration();
        if (now + kActionTimeSlack < end) {
            action->update(static_cast<float>((now - (end - length)) / length));
            return;
        }
        action->update(1.0f);
        // A call-back may have stopped this sequence.
        if (!target_)
            return;
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
}

} // namespace engine
