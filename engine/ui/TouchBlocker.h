#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/TouchClaimer.h"

namespace engine {

// Claims every touch while it runs, so that a screen laid over another keeps the one below
// from hearing anything. Give the over-screen's own menus a lower priority value than the
// blocker's so that they are asked first.
class TouchBlocker : public Node, public TouchClaimer {
public:
    static TouchBlocker* create(int priority);
    bool touchBegan(Touch& touch) override;
    void onEnter() override;
    void onExit() override;

protected:
    TouchBlocker() = default;
};

} // namespace engine
