#pragma once

#include "engine/scene/Action.h"

#include <vector>

namespace engine {

// The parts of a composite action: the non-null entries it was made with (a factory that
// failed gives null), retained for the composite's life.
class ActionParts {
public:
    explicit ActionParts(const std::vector<FiniteTimeAction*>& actions);
    ~ActionParts();
    ActionParts(const ActionParts&) = delete;
    ActionParts& operator=(const ActionParts&) = delete;

    std::size_t size() const { return actions_.size(); }
    bool empty() const { return actions_.empty(); }
    FiniteTimeAction* operator[](std::size_t i) const { return actions_[i]; }
    auto begin() const { return actions_.begin(); }
    auto end() const { return actions_.end(); }

private:
    std::vector<FiniteTimeAction*> actions_;
};

} // namespace engine
