#pragma once

#include "engine/input/TouchHandler.h"

namespace engine {

// A targeted touch handler (a menu, a press button) that holds its place in the director's
// dispatcher while its node runs: the node calls startClaiming() on entering the stage and
// stopClaiming() on leaving it. Claimers are asked before the layers (priority 0).
class TouchClaimer : public TargetedTouchHandler {
public:
    static constexpr int kDefaultPriority = -128;
    // Takes effect the next time the node enters the stage.
    void setHandlerPriority(int priority) { priority_ = priority; }

protected:
    void startClaiming();
    void stopClaiming();

private:
    int priority_ = kDefaultPriority;
    bool registered_ = false;
};

} // namespace engine
