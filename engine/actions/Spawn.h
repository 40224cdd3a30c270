#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionParts.h"

#include <vector>

namespace engine {

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... Actions>
    static Spawn* create(Actions*... actions)
    {
        return createWithActions({static_cast<FiniteTimeAction*>(actions)...});
    }
    // Null entries (a factory that failed) are skipped.
    static Spawn* createWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

    ActionParts parts_;
    std::vector<bool> finished_;
};

} // namespace engine
