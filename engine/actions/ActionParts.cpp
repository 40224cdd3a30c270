/*
 * Takes one reference for each entry kept and gives each back once, which is why copying is ruled
 * out.
 */
#include "engine/actions/ActionParts.h"

namespace engine {

ActionParts::ActionParts(const std::vector<FiniteTimeAction*>& actions)
{
    for (FiniteTimeAction* action : actions)
        if (action) {
            action->retain();
            actions_.push_back(action);
        }
}

ActionParts::~ActionParts()
{
    for (FiniteTimeAction* action : actions_)
        action->release();
}

} // namespace engine
