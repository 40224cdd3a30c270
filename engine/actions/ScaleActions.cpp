/*
 * Moves each axis from the scale read at the start to an end worked out at that moment, so a
 * retarget during a run waits for the next start.
 */
#include "engine/actions/ScaleActions.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(duration, scaleX, scaleY, false));
}

void ScaleTo::retarget(float x, float y)
{
    valueX_ = x;
    valueY_ = y;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
    // As a factor, 2 on a start of 1.5 ends at 3; run again from there, the same action ends at 6.
    endX_ = relative_ ? startX_ * valueX_ : valueX_;
    endY_ = relative_ ? startY_ * valueY_ : valueY_;
}

void ScaleTo::update(float t)
{
    if (!target_)
        return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

} // namespace engine
