#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs its action on the curve t^rate: slow start for rate > 1.
class EaseIn : public ActionInterval {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    ~EaseIn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    float rate() const { return rate_; }

private:
    EaseIn(ActionInterval* action, float rate);
    ActionInterval* inner_;  // retained
    float rate_;
};

} // namespace engine
