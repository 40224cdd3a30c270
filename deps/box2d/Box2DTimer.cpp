// Box2D's profiling timer, built in place of upstream's: the game never reads the profile,
// and upstream's clock reads cost a noticeable share of a step. Benchmarks time the step
// themselves.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
