/*
 * Ties a catch-all touch handler to its node's time on stage.
 */
#include "engine/ui/TouchBlocker.h"

namespace engine {

TouchBlocker* TouchBlocker::create(int priority)
{
    auto* blocker = new TouchBlocker();
    if (!blocker->init()) {
        delete blocker;
        return nullptr;
    }
    // Set before the node can enter the stage, since startClaiming() reads the priority only when
    // it registers.
    blocker->setHandlerPriority(priority);
    blocker->autorelease();
    return blocker;
}

bool TouchBlocker::touchBegan(Touch& touch)
{
    (void)touch;
    return true;
}

void TouchBlocker::onEnter()
{
    Node::onEnter();
    startClaiming();
}

void TouchBlocker::onExit()
{
    stopClaiming();
    Node::onExit();
}

} // namespace engine
