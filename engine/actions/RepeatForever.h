#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Restarts its action each time it ends, carrying the time left over into the next round.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override { (void)t; }
    bool isDone() const override { return false; }
    ActionInterval* innerAction() const { return inner_; }

private:
    explicit RepeatForever(ActionInterval* action);
    ActionInterval* inner_;  // retained
};

} // namespace engine
