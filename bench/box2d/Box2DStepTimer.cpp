// Box2D's profile timer for the benchmarks, linked in place of the library's do-nothing
// one: only the outermost timer, the one b2World::Step starts first and reads last, reads
// the clock, so GetProfile().step is the step's own time for two clock reads a step. The
// inner timers read zero.
#include <box2d/b2_timer.h>

#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;
const b2Timer* stepTimer = nullptr;
Clock::time_point stepStart;
} // namespace

b2Timer::b2Timer()
{
    if (!stepTimer) {
        stepTimer = this;
        stepStart = Clock::now();
    }
}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const
{
    if (this != stepTimer)
        return 0.0f;
    stepTimer = nullptr;
    return std::chrono::duration<float, std::milli>(Clock::now() - stepStart).count();
}
