/*
 * Drives the inner action through update alone, not its step; at rate 2, t = 0.5 becomes 0.25.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    return action ? autoreleased(new EaseIn(action, rate)) : nullptr;
}

void EaseIn::update(float t) { inner_->update(std::pow(t, rate_)); }

} // namespace engine
