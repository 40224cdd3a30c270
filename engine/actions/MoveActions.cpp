#include "engine/actions/MoveActions.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position) { return autoreleased(new MoveTo(duration, position)); }

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->position();
    delta_ = end_ - start_;
}

void MoveTo::update(float t)
{
    if (target_)
        target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->position();
    delta_ = by_;
}

} // namespace engine
