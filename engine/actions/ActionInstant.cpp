#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::step(float dt)
{
    (void)dt;
    update(1.0f);
}

CallFunc* CallFunc::create(std::function<void()> function) { return autoreleased(new CallFunc(std::move(function))); }

void CallFunc::update(float t)
{
    (void)t;
    if (function_)
        function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float t)
{
    (void)t;
    // The call may stop this action (clearing target_), so hand over a copy.
    Node* target = target_;
    if (function_ && target)
        function_(target);
}

} // namespace engine
