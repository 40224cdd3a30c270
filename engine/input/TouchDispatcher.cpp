/*
 * Delivers host input to registered handlers and remembers which handler owns each finger.
 * Handlers of four kinds share one sorted list, and a touch slot refers to its owner by
 * registration serial, not by pointer, so a removed owner is simply no longer found. A Dispatching
 * guard raises depth_ around callbacks: while it is above zero, additions wait in pending_,
 * removals only blank their entry, and new host events are dropped. Closing touches leave their
 * slots before handlers hear of it.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/RedrawFlag.h"

#include <algorithm>

namespace engine {

// Guards nest when a callback calls setEnabled(false), so only the outermost one may change the
// list that outer loops are still walking. Pending entries go in one by one in the order added, so
// the latest comes first among equal priorities.
TouchDispatcher::Dispatching::~Dispatching()
{
    if (--d_.depth_ > 0)
        return;
    if (d_.sweepNeeded_) {
        std::erase_if(d_.entries_, [](const Entry& e) { return e.handler == nullptr; });
        d_.sweepNeeded_ = false;
    }
    for (const Entry& entry : d_.pending_)
        d_.insertSorted(entry);
    d_.pending_.clear();
}

// dynamic_cast to const void* yields the address of the most-derived object, which can differ from
// the interface pointer under multiple inheritance. Keeping both lets removeHandler accept either.
// The void* handler must later be cast back to the same interface type, which kind records.
void TouchDispatcher::addStandardHandler(StandardTouchHandler* handler, int priority)
{
    if (handler)
        add(Kind::Standard, handler, dynamic_cast<const void*>(handler), priority, false);
}

void TouchDispatcher::addTargetedHandler(TargetedTouchHandler* handler, int priority, bool swallows)
{
    if (handler)
        add(Kind::Targeted, handler, dynamic_cast<const void*>(handler), priority, swallows);
}

void TouchDispatcher::addAccelerometerHandler(AccelerometerHandler* handler)
{
    if (handler)
        add(Kind::Accelerometer, handler, dynamic_cast<const void*>(handler), 0, false);
}

void TouchDispatcher::addKeypadHandler(KeypadHandler* handler)
{
    if (handler)
        add(Kind::Keypad, handler, dynamic_cast<const void*>(handler), 0, false);
}

// Drops only the accelerometer registration; the same object's touch or keypad registrations stay,
// unlike with removeHandler.
void TouchDispatcher::removeAccelerometerHandler(AccelerometerHandler* handler)
{
    remove([&](const Entry& e) { return e.kind == Kind::Accelerometer && e.handler == handler; });
}

void TouchDispatcher::removeKeypadHandler(KeypadHandler* handler)
{
    remove([&](const Entry& e) { return e.kind == Kind::Keypad && e.handler == handler; });
}

void TouchDispatcher::add(Kind kind, void* handler, const void* object, int priority, bool swallows)
{
    // Registering the same pointer and kind again is ignored, and the old priority and swallow
    // setting stay. A blanked entry has a null handler and does not match, so a handler removed in
    // a callback can be added again at once, under a new serial.
    auto same = [&](const Entry& e) { return e.handler == handler && e.kind == kind; };
    if (std::any_of(entries_.begin(), entries_.end(), same) || std::any_of(pending_.begin(), pending_.end(), same))
        return;
    const Entry entry{kind, handler, object, priority, swallows, nextSerial_++};
    if (depth_ > 0)
        pending_.push_back(entry);
    else
        insertSorted(entry);
}

void TouchDispatcher::insertSorted(const Entry& entry)
{
    // Stopping at the first priority that is not lower puts the new entry ahead of its equals:
    // adding 0 to -1, 0, 0, 5 places it at index 1.
    auto at =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.priority >= entry.priority; });
    entries_.insert(at, entry);
}

void TouchDispatcher::removeHandler(const void* handler)
{
    if (handler)
        remove([&](const Entry& e) { return e.handler == handler || e.object == handler; });
}

void TouchDispatcher::remove(const std::function<bool(const Entry&)>& matches)
{
    // No callback runs while pending_ is being walked, so its entries can be erased at any depth.
    std::erase_if(pending_, matches);
    if (depth_ == 0) {
        std::erase_if(entries_, matches);
        return;
    }
    // The list is being walked: blank the entry now, drop it when the dispatch ends.
    for (Entry& e : entries_) {
        if (e.handler && matches(e)) {
            e.handler = nullptr;
            e.object = nullptr;
            sweepNeeded_ = true;
        }
    }
}

// A blanked entry keeps its serial until the sweep, so it is found but reported as null. Serial 0
// stands for a touch without an owner.
const TouchDispatcher::Entry* TouchDispatcher::findLive(unsigned serial) const
{
    if (serial == 0)
        return nullptr;
    for (const Entry& e : entries_)
        if (e.serial == serial)
            return e.handler ? &e : nullptr;
    return nullptr;
}

int TouchDispatcher::findSlot(int id) const
{
    for (int i = 0; i < kMaxTouches; ++i)
        if (slots_[i].active && slots_[i].touch.id == id)
            return i;
    return -1;
}

int TouchDispatcher::freeSlot() const
{
    for (int i = 0; i < kMaxTouches; ++i)
        if (!slots_[i].active)
            return i;
    return -1;
}

int TouchDispatcher::activeTouchCount() const
{
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.active; }));
}

void TouchDispatcher::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    // The flag changes before any callback, so host events sent from a cancel handler are already
    // refused.
    enabled_ = enabled;
    if (enabled)
        return;
    // The slots are emptied first and the handlers called afterwards. Closing has room for
    // kMaxTouches, the same as the slot array, so this loop cannot overrun it.
    Closing closing;
    for (int i = 0; i < kMaxTouches; ++i)
        if (slots_[i].active)
            detach(i, slots_[i].touch.location, closing);
    if (closing.count == 0)
        return;
    Dispatching dispatching(*this);
    deliver(closing, false);
}

// depth_ and nextSerial_ are left alone: a guard still on the stack has to lower depth_ again, and
// continuing the serials keeps new registrations distinct from old ones.
void TouchDispatcher::reset()
{
    entries_.clear();
    pending_.clear();
    slots_ = {};
    sweepNeeded_ = false;
    enabled_ = true;
    keyPressHandler_ = nullptr;
}

template <class Call>
void TouchDispatcher::forEachStandard(Call call)
{
    // Indexing, not iterators: the vector keeps its size during dispatch, but a handler may
    // blank entries behind or ahead of us.
    for (std::size_t e = 0; e < entries_.size(); ++e)
        if (entries_[e].kind == Kind::Standard && entries_[e].handler)
            call(*static_cast<StandardTouchHandler*>(entries_[e].handler));
}

// Works in three passes: give each new finger a slot, offer each touch to the targeted handlers,
// then send what was not swallowed to the standard handlers as one set.
void TouchDispatcher::touchesBegin(int n, const int* ids, const float* xs, const float* ys)
{
    RedrawFlag::raise();
    if (!enabled_ || depth_ > 0 || n <= 0)
        return;
    Dispatching dispatching(*this);

    int begun[kMaxTouches];
    int count = 0;
    for (int i = 0; i < n && count < kMaxTouches; ++i) {
        const int stale = findSlot(ids[i]);
        if (stale >= 0) {
            // The host lost this finger's end; close it before the id starts over.
            Closing closing;
            detach(stale, slots_[stale].touch.location, closing);
            deliver(closing, false);
        }
        // With all ten slots taken the remaining fingers are not tracked, and their later moves
        // and ends find no slot and are ignored.
        const int s = freeSlot();
        if (s < 0)
            break;
        Slot& slot = slots_[s];
        slot = Slot{};
        slot.active = true;
        slot.touch.id = ids[i];
        slot.touch.location = slot.touch.previousLocation = slot.touch.startLocation = Vec2(xs[i], ys[i]);
        begun[count++] = s;
    }

    for (int k = 0; k < count; ++k) {
        Slot& slot = slots_[begun[k]];
        // The slot.active test stops the search when a handler that declined the touch has also
        // switched input off.
        for (std::size_t e = 0; e < entries_.size() && slot.active; ++e) {
            const Entry& entry = entries_[e];
            if (entry.kind != Kind::Targeted || !entry.handler)
                continue;
            // Copied before the call because touchBegan may call reset, which clears entries_ and
            // ends the life of this entry.
            const unsigned serial = entry.serial;
            const bool swallows = entry.swallows;
            if (static_cast<TargetedTouchHandler*>(entry.handler)->touchBegan(slot.touch)) {
                // If touchBegan switched input off, the touch is already cancelled.
                if (slot.active) {
                    slot.owner = serial;
                    slot.swallowed = swallows;
                }
                break;
            }
        }
    }

    Touch* unclaimed[kMaxTouches];
    std::size_t free = 0;
    // A touch claimed without swallowing goes to both its owner and the standard handlers. If
    // three fingers land and one is swallowed, the set holds two.
    for (int k = 0; k < count; ++k)
        if (slots_[begun[k]].active && !slots_[begun[k]].swallowed)
            unclaimed[free++] = &slots_[begun[k]].touch;
    if (free > 0)
        forEachStandard([&](StandardTouchHandler& h) { h.touchesBegan(TouchSet{unclaimed, free}); });
}

void TouchDispatcher::touchesMove(int n, const int* ids, const float* xs, const float* ys)
{
    RedrawFlag::raise();
    if (!enabled_ || depth_ > 0 || n <= 0)
        return;
    Dispatching dispatching(*this);

    int moved[kMaxTouches];
    int count = 0;
    // Positions are updated for the whole event before any handler runs. A finger going from (10,
    // 10) to (14, 10) reports (10, 10) as its previous location.
    for (int i = 0; i < n && count < kMaxTouches; ++i) {
        const int s = findSlot(ids[i]);
        if (s < 0)
            continue;
        Touch& touch = slots_[s].touch;
        touch.previousLocation = touch.location;
        touch.location = Vec2(xs[i], ys[i]);
        moved[count++] = s;
    }

    for (int k = 0; k < count; ++k) {
        Slot& slot = slots_[moved[k]];
        // A handler called for an earlier finger may have switched input off, which empties the
        // remaining slots.
        if (!slot.active)
            continue;
        // If the owner has been removed the touch gets no targeted call, and one that was
        // swallowed still stays hidden from the standard handlers.
        if (const Entry* owner = findLive(slot.owner))
            static_cast<TargetedTouchHandler*>(owner->handler)->touchMoved(slot.touch);
    }

    Touch* open[kMaxTouches];
    std::size_t free = 0;
    for (int k = 0; k < count; ++k)
        if (slots_[moved[k]].active && !slots_[moved[k]].swallowed)
            open[free++] = &slots_[moved[k]].touch;
    if (free > 0)
        forEachStandard([&](StandardTouchHandler& h) { h.touchesMoved(TouchSet{open, free}); });
}

void TouchDispatcher::touchesEnd(int n, const int* ids, const float* xs, const float* ys)
{
    // Nothing is left to close while input is off, because setEnabled has already cancelled the
    // tracked touches.
    if (enabled_)
        close(n, ids, xs, ys, true);
}

void TouchDispatcher::touchesCancel(int n, const int* ids, const float* xs, const float* ys)
{
    if (enabled_)
        close(n, ids, xs, ys, false);
}

// Shared by end and cancel, which differ only in the callback used. Ids without a slot are
// skipped, and the touches are detached together before the first callback.
void TouchDispatcher::close(int n, const int* ids, const float* xs, const float* ys, bool ended)
{
    RedrawFlag::raise();
    if (depth_ > 0 || n <= 0)
        return;
    Dispatching dispatching(*this);
    Closing closing;
    for (int i = 0; i < n && closing.count < kMaxTouches; ++i) {
        const int s = findSlot(ids[i]);
        if (s >= 0)
            detach(s, Vec2(xs[i], ys[i]), closing);
    }
    deliver(closing, ended);
}

// Needs an active slot and room in out. The copy's previousLocation is the last known position,
// and its owner and swallow state are saved because the slot is wiped at the end and can then be
// reused.
void TouchDispatcher::detach(int s, Vec2 location, Closing& out)
{
    Slot& slot = slots_[s];
    Touch& touch = out.touches[out.count];
    touch = slot.touch;
    touch.previousLocation = slot.touch.location;
    touch.location = location;
    out.owners[out.count] = slot.owner;
    out.toStandard[out.count] = !slot.swallowed;
    ++out.count;
    slot = Slot{};
}

// The touches are out of their slots already, so each finger gets exactly one closing call
// even if a handler switches input off on the way.
void TouchDispatcher::deliver(Closing& c, bool ended)
{
    for (int k = 0; k < c.count; ++k) {
        // Looked up right before each call, since the callback for an earlier touch may have
        // removed this owner.
        const Entry* owner = findLive(c.owners[k]);
        if (!owner)
            continue;
        auto* handler = static_cast<TargetedTouchHandler*>(owner->handler);
        if (ended)
            handler->touchEnded(c.touches[k]);
        else
            handler->touchCancelled(c.touches[k]);
    }

    Touch* open[kMaxTouches];
    std::size_t free = 0;
    for (int k = 0; k < c.count; ++k)
        if (c.toStandard[k])
            open[free++] = &c.touches[k];
    if (free == 0)
        return;
    const TouchSet set{open, free};
    forEachStandard([&](StandardTouchHandler& h) {
        if (ended)
            h.touchesEnded(set);
        else
            h.touchesCancelled(set);
    });
}

// Unlike touches and key presses, samples do not raise RedrawFlag.
void TouchDispatcher::dispatchAcceleration(const Acceleration& acceleration)
{
    if (!enabled_ || depth_ > 0)
        return;
    Dispatching dispatching(*this);
    for (std::size_t e = 0; e < entries_.size(); ++e)
        if (entries_[e].kind == Kind::Accelerometer && entries_[e].handler)
            static_cast<AccelerometerHandler*>(entries_[e].handler)->didAccelerate(acceleration);
}

void TouchDispatcher::dispatchBackKey()
{
    RedrawFlag::raise();
    if (!enabled_ || depth_ > 0)
        return;
    // The highest serial marks the latest registration. Once that handler is removed, the one
    // registered before it hears the back key again.
    const Entry* newest = nullptr;
    for (const Entry& e : entries_)
        if (e.kind == Kind::Keypad && e.handler && (!newest || e.serial > newest->serial))
            newest = &e;
    if (!newest)
        return;
    Dispatching dispatching(*this);
    static_cast<KeypadHandler*>(newest->handler)->keyBackClicked();
}

// Because depth_ stays 0 during the call, dispatchBackKey called from keyPressed is not dropped,
// and handlers added or removed there change the list at once.
void TouchDispatcher::dispatchKeyPress(const KeyPress& press)
{
    RedrawFlag::raise();
    // Not a dispatch of its own: the handler may go on to send the back key or touch a menu.
    if (enabled_ && depth_ == 0 && keyPressHandler_)
        keyPressHandler_->keyPressed(press);
}

} // namespace engine
