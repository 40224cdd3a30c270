#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionParts.h"

#include <vector>

namespace engine {

// Runs its actions one after another; instant ones take their turn without taking time.
// However long a frame is, every part is started, finished and stopped in order.
class Sequence : public ActionInterval {
public:
    template <class... Actions>
    static Sequence* create(Actions*... actions)
    {
        return createWithActions({static_cast<FiniteTimeAction*>(actions)...});
    }
    // Null entries (a factory that failed) are skipped.
    static Sequence* createWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

    ActionParts parts_;
    std::vector<double> ends_; // end time of each part
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
