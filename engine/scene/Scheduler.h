#pragma once

#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Per-frame updates and timed callbacks, keyed by the object they belong to (any pointer).
//
// Updates run first, lowest priority value first and in scheduling order among equals;
// timed callbacks follow in scheduling order. Anything may be scheduled, unscheduled or
// paused from inside a callback: removals take effect at once (a removed callback is not
// called again), additions join with the next frame. Storage is reserved up front and
// swept in place, so a steady frame allocates nothing.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    // The action manager ticks before everything else.
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(const void* target, int priority, Callback callback, bool paused);
    void unscheduleUpdate(const void* target);

    // interval 0: every frame. Runs repeat + 1 times (forever for kRepeatForever); the
    // first run comes after delay, or after one interval when delay is 0. Scheduling a key
    // the target already has replaces that callback. The callback gets the time since its
    // previous run.
    void schedule(const void* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const void* target, std::string_view key);
    bool isScheduled(const void* target, std::string_view key) const;
    // Keyed callbacks and update of one target.
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(float dt);
    // Seconds until some callback runs: 0 while a per-frame update other than skipTarget's
    // is live, the time to the earliest timer otherwise, infinity when nothing is due.
    double timeToNextRun(const void* skipTarget) const;
    // Forgets everything (tests and Director::reset).
    void reset();

private:
    struct UpdateEntry {
        const void* target = nullptr;
        int priority = 0;
        Callback callback;
        bool paused = false;
        bool dead = false;
    };
    struct TimerEntry {
        const void* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = 0;
        unsigned runs = 0;
        bool paused = false;
        bool dead = false;
    };

    void insertUpdate(UpdateEntry&& entry);
    void tick(TimerEntry& timer, float dt);
    void sweep();
    template <class Fn>
    void forEachEntryOf(const void* target, Fn fn);

    std::vector<UpdateEntry> updates_;
    std::vector<TimerEntry> timers_;
    // Added while update() runs; merged when it is done.
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<TimerEntry> pendingTimers_;
    bool updating_ = false;
    bool sweepNeeded_ = false;
};

} // namespace engine
