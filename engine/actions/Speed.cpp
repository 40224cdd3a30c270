/*
 * Makes a speed wrapper around an action, or returns null when given none.
 */
#include "engine/actions/Speed.h"

namespace engine {

Speed* Speed::create(Action* action, float speed) { return action ? autoreleased(new Speed(action, speed)) : nullptr; }

} // namespace engine
