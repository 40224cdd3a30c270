/*
 * Sets the angle from a start and a turn that are fixed when the action starts.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return autoreleased(new RotateTo(duration, degrees, false));
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (relative_) {
        start_ = target->rotation();
        delta_ = degrees_;
    } else {
        start_ = std::fmod(target->rotation(), 360.0f);
        // The remainder lies within 180 degrees either way: from 350 to 10, the difference of -340
        // becomes a turn of 20.
        delta_ = std::remainder(degrees_ - start_, 360.0f);
    }
}

void RotateTo::update(float t)
{
    if (target_)
        target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

} // namespace engine
