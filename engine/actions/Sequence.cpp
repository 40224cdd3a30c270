/*
 * Turns progress into a time and walks the parts against their running end times, in a loop so
 * that one long step can finish several.
 */
#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    return autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0.0f), parts_(actions)
{
    double end = 0.0;
    for (FiniteTimeAction* action : parts_) {
        end += action->duration();
        ends_.push_back(end);
    }
    duration_ = static_cast<float>(end);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Finished parts were already stopped in update, so only one that is under way needs it.
    if (current_ < parts_.size() && currentStarted_)
        parts_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    // At the end the double total is used, since duration_ is rounded to float and could fall
    // short of the last end.
    const double now = t >= 1.0f ? ends_.empty() ? 0.0 : ends_.back() : static_cast<double>(t) * duration_;
    while (target_ && current_ < parts_.size()) {
        FiniteTimeAction* action = parts_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double end = ends_[current_];
        const double length = action->duration();
        if (now + kActionTimeSlack < end) {
            // Parts of 1 s and 2 s end at 1 and 3; at t = 0.5 now is 1.5, so the second gets 0.25.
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
