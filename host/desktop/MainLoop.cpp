#include "MainLoop.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace {

// A stall (a dragged window, a debugger) must not become one huge step.
constexpr double kLongestFrame = 0.1;

} // namespace

long long runMainLoop(engine::Director& director, const LoopSettings& settings, const LoopHooks& hooks)
{
    long long frames = 0;
    double gameTime = 0;
    double last = hooks.now();
    // Frames fall due on a grid of intervals, so a late wake-up does not make every later
    // frame late too, and no frame comes early.
    double due = last;
    while (!director.hasEnded()) {
        if (settings.frames && frames >= *settings.frames)
            break;
        // Compared with a little slack, so 2 s at 1/60 s is 120 frames and not 121.
        if (settings.seconds && gameTime >= *settings.seconds - 1e-9)
            break;
        if (!hooks.pumpEvents())
            break;

        // Headless time is game time, one animation interval a frame.
        const double interval = settings.fixedStep ? director.animationInterval() : director.frameInterval();
        double dt = interval;
        if (!settings.fixedStep) {
            double now = hooks.now();
            // A screen at rest sleeps until an event or its next timed callback, but no
            // longer than a frame may last, so that game time keeps up with the clock.
            const double rest = hooks.idleTime ? std::min(hooks.idleTime(), kLongestFrame) : 0.0;
            if (rest > interval && now - last < rest) {
                hooks.waitForEvent(rest - (now - last));
                now = hooks.now();
                due = now;
            } else {
                due += interval;
                // More than a frame behind: a new grid from now, not a burst of frames.
                if (due < now - interval)
                    due = now;
                if (now < due) {
                    hooks.waitFor(due - now);
                    now = hooks.now();
                }
            }
            dt = std::clamp(now - last, 0.0, kLongestFrame);
            last = now;
        }
        hooks.frame(static_cast<float>(dt));
        gameTime += dt;
        ++frames;
    }
    return frames;
}
