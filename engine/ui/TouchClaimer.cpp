/*
 * Adds a handler to the director's dispatcher and takes it out again.
 */
#include "engine/ui/TouchClaimer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

void TouchClaimer::startClaiming()
{
    // A repeated start keeps the first registration and its priority.
    if (registered_)
        return;
    Director::shared().touchDispatcher().addTargetedHandler(this, priority_, true);
    registered_ = true;
}

void TouchClaimer::stopClaiming()
{
    if (!registered_)
        return;
    Director::shared().touchDispatcher().removeHandler(static_cast<TargetedTouchHandler*>(this));
    registered_ = false;
}

} // namespace engine
