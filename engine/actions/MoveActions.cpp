/*
 * Fixes start and delta when the action starts; each update sets the position from these alone, so
 * anything else that moves the node meanwhile is overwritten.
 */
#include "engine/actions/MoveActions.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position) { return autoreleased(new MoveTo(duration, position, false)); }

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->position();
    delta_ = relative_ ? value_ : value_ - start_;
}

void MoveTo::update(float t)
{
    if (target_)
        target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }

} // namespace engine
