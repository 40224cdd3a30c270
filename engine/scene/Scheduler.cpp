/*
 * Holds callbacks in two vectors, updates sorted by priority and timers in scheduling order, and
 * runs them from update(). Removal only sets a dead flag, which lookups and the run loops skip;
 * sweep() erases the flagged entries once no update is running. Entries added during an update
 * wait in the pending vectors until update() merges them at its end, so a search by target has to
 * cover both lists.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kReserved = 256;
// Float frame times summed over a second fall short of 1.0 by a hair; a timer due in that
// hair runs now rather than a frame late.
constexpr double kTimeSlack = 1e-6;

template <class Entry>
bool isDead(const Entry& e)
{
    return e.dead;
}

} // namespace

Scheduler::Scheduler()
{
    updates_.reserve(kReserved);
    timers_.reserve(kReserved);
    pendingUpdates_.reserve(kReserved);
    pendingTimers_.reserve(kReserved);
}

template <class Fn>
void Scheduler::forEachEntryOf(const void* target, Fn fn)
{
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target && !e.dead)
                fn(e);
    for (auto* list : {&timers_, &pendingTimers_})
        for (TimerEntry& e : *list)
            if (e.target == target && !e.dead)
                fn(e);
}

void Scheduler::insertUpdate(UpdateEntry&& entry)
{
    // upper_bound lands after equal priorities, which keeps scheduling order among them: a new 0
    // going into 0, 0, 5 takes index 2.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback, bool paused)
{
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target && !e.dead) {
                // With the priority unchanged the entry keeps its place and its paused flag; only
                // the callback is swapped.
                if (e.priority == priority) {
                    e.callback = std::move(callback);
                    return;
                }
                // A new priority means a new place in the order, so the old entry dies and a fresh
                // one is inserted.
                e.dead = true;
                sweepNeeded_ = true;
            }
    UpdateEntry entry{target, priority, std::move(callback), paused, false};
    // Inserting now would shift or reallocate the entries that update() is walking.
    if (updating_)
        pendingUpdates_.push_back(std::move(entry));
    else {
        sweep();
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target && !e.dead) {
                e.dead = true;
                sweepNeeded_ = true;
            }
    if (!updating_)
        sweep();
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay, bool paused)
{
    // The old entry with this key is dropped rather than altered, so a rescheduled timer starts
    // from zero at the back of the order.
    unschedule(target, key);
    TimerEntry entry;
    entry.target = target;
    entry.key = key;
    entry.callback = std::move(callback);
    entry.interval = std::max(0.0f, interval);
    entry.delay = std::max(0.0f, delay);
    entry.repeat = repeat;
    entry.paused = paused;
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(entry));
}

void Scheduler::unschedule(const void* target, std::string_view key)
{
    for (auto* list : {&timers_, &pendingTimers_})
        for (TimerEntry& e : *list)
            if (e.target == target && !e.dead && e.key == key) {
                e.dead = true;
                sweepNeeded_ = true;
            }
    // During an update the dead flag alone does the work, and the sweep at the end of update()
    // erases the entry.
    if (!updating_)
        sweep();
}

bool Scheduler::isScheduled(const void* target, std::string_view key) const
{
    for (auto* list : {&timers_, &pendingTimers_})
        for (const TimerEntry& e : *list)
            if (e.target == target && !e.dead && e.key == key)
                return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    forEachEntryOf(target, [this](auto& e) {
        e.dead = true;
        sweepNeeded_ = true;
    });
    if (!updating_)
        sweep();
}

void Scheduler::pauseTarget(const void* target)
{
    forEachEntryOf(target, [](auto& e) { e.paused = true; });
}

void Scheduler::resumeTarget(const void* target)
{
    forEachEntryOf(target, [](auto& e) { e.paused = false; });
}

double Scheduler::timeToNextRun(const void* skipTarget) const
{
    // Pending entries exist only while update() runs; they join the next frame, so there is no
    // time to wait.
    if (!pendingUpdates_.empty() || !pendingTimers_.empty())
        return 0.0;
    for (const UpdateEntry& e : updates_)
        if (!e.dead && !e.paused && e.target != skipTarget)
            return 0.0;
    double next = std::numeric_limits<double>::infinity();
    for (const TimerEntry& e : timers_) {
        if (e.dead || e.paused)
            continue;
        // The same rule as in tick(): a positive delay governs the first run only, the interval
        // governs the rest.
        const double due = e.runs == 0 && e.delay > 0.0 ? e.delay : e.interval;
        next = std::min(next, std::max(0.0, due - e.elapsed));
    }
    return next;
}

void Scheduler::tick(TimerEntry& timer, float dt)
{
    timer.elapsed += dt;
    const double due = timer.runs == 0 && timer.delay > 0.0 ? timer.delay : timer.interval;
    // With 1.0 due, an elapsed 0.9999995 passes thanks to the slack, and 0.99 waits for another
    // frame.
    if (timer.elapsed + kTimeSlack < due)
        return;
    // Read before the remainder replaces elapsed. With an interval of 1, an elapsed 1.25 keeps
    // 0.25, while 3.5 leaves 2.5, which is cut to 1 and makes the timer due again on the next
    // tick. Interval 0 carries nothing over.
    const auto sinceLast = static_cast<float>(timer.elapsed);
    // Keep the remainder so a one-second clock stays on time, but never let a long hitch
    // turn into a burst of catch-up runs.
    timer.elapsed = std::min(std::max(0.0, timer.elapsed - due), timer.interval);
    ++timer.runs;
    // Repeat 0 ends here on the first run, as runs is then 1. Marking the entry dead before the
    // call means isScheduled() is already false inside the last callback, which may schedule the
    // same key afresh.
    if (timer.repeat != kRepeatForever && timer.runs > timer.repeat) {
        timer.dead = true;
        sweepNeeded_ = true;
    }
    // The callback may unschedule or reschedule anything, this timer included; the entry
    // itself stays in place until the sweep.
    timer.callback(sinceLast);
}

void Scheduler::update(float dt)
{
    updating_ = true;
    // Entries are reached by index: nothing is inserted into these vectors while updating.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& e = updates_[i];
        // The flags are read as each entry is reached, so a callback that removes or pauses a
        // later entry stops it in this same frame.
        if (!e.dead && !e.paused)
            e.callback(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        TimerEntry& e = timers_[i];
        if (!e.dead && !e.paused)
            tick(e, dt);
    }
    // Must be cleared before sweep(), which does nothing while it is set. Merging comes last:
    // updates are inserted by priority, timers are appended.
    updating_ = false;
    sweep();
    for (UpdateEntry& e : pendingUpdates_)
        if (!e.dead)
            insertUpdate(std::move(e));
    pendingUpdates_.clear();
    for (TimerEntry& e : pendingTimers_)
        if (!e.dead)
            timers_.push_back(std::move(e));
    pendingTimers_.clear();
}

void Scheduler::sweep()
{
    if (!sweepNeeded_ || updating_)
        return;
    // remove_if keeps the order of the survivors, on which priority order and scheduling order
    // both rest.
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), isDead<UpdateEntry>), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), isDead<TimerEntry>), timers_.end());
    pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(), isDead<UpdateEntry>),
                          pendingUpdates_.end());
    pendingTimers_.erase(std::remove_if(pendingTimers_.begin(), pendingTimers_.end(), isDead<TimerEntry>),
                         pendingTimers_.end());
    sweepNeeded_ = false;
}

void Scheduler::reset()
{
    updates_.clear();
    timers_.clear();
    pendingUpdates_.clear();
    pendingTimers_.clear();
    sweepNeeded_ = false;
}

} // namespace engine
