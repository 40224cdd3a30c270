#pragma once

#include "engine/input/Touch.h"
#include "engine/input/TouchHandler.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {

// Routes the host's input to the handlers of the running screen.
//
// Touches: targeted handlers (menus, press buttons) are asked first, lowest priority value
// first, newest first among equal priorities, one touch at a time. The first that returns
// true from touchBegan owns the touch for its whole life; if it swallows, the standard
// handlers (layers) never see it. They get each event's remaining touches as one set.
//
// Handlers may be added or removed from inside any callback: a removed handler gets nothing
// more, an added one joins with the next event. Up to kMaxTouches fingers are tracked in
// fixed arrays, so dispatch never allocates.
class TouchDispatcher {
public:
    static constexpr int kMaxTouches = 10;

    void addStandardHandler(StandardTouchHandler* handler, int priority);
    void addTargetedHandler(TargetedTouchHandler* handler, int priority, bool swallows);
    // Accepts the handler pointer as registered or the object that implements it; an
    // object registered both ways loses both registrations.
    void removeHandler(const void* handler);

    void addAccelerometerHandler(AccelerometerHandler* handler);
    void removeAccelerometerHandler(AccelerometerHandler* handler);
    // Only the newest keypad handler hears the back key: that is the running screen.
    void addKeypadHandler(KeypadHandler* handler);
    void removeKeypadHandler(KeypadHandler* handler);
    // One handler hears key and pad presses (null: nobody); it stays across scenes.
    void setKeyPressHandler(KeyPressHandler* handler) { keyPressHandler_ = handler; }

    // Off while scenes change: events are dropped, and touches in progress are cancelled.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Locations are design points, origin bottom-left.
    void touchesBegin(int n, const int* ids, const float* xs, const float* ys);
    void touchesMove(int n, const int* ids, const float* xs, const float* ys);
    void touchesEnd(int n, const int* ids, const float* xs, const float* ys);
    void touchesCancel(int n, const int* ids, const float* xs, const float* ys);
    void dispatchAcceleration(const Acceleration& acceleration);
    void dispatchBackKey();
    // Dropped, like touches, while input is off.
    void dispatchKeyPress(const KeyPress& press);

    // Fingers currently down and tracked.
    int activeTouchCount() const;
    // Forgets every handler and touch (tests and Director::reset use it).
    void reset();

private:
    enum class Kind : unsigned char { Standard, Targeted, Accelerometer, Keypad };

    struct Entry {
        Kind kind = Kind::Standard;
        void* handler = nullptr;      // the interface pointer as registered; null once removed
        const void* object = nullptr; // the most-derived object behind it
        int priority = 0;
        bool swallows = false;
        unsigned serial = 0; // identifies the registration, never reused
    };

    struct Slot {
        bool active = false;
        Touch touch;
        unsigned owner = 0; // serial of the claiming targeted handler, 0 for none
        bool swallowed = false;
    };

    // Touches taken out of their slots to be ended or cancelled.
    struct Closing {
        Touch touches[kMaxTouches];
        unsigned owners[kMaxTouches];
        bool toStandard[kMaxTouches];
        int count = 0;
    };

    // Marks a dispatch in progress; the outermost one applies the deferred list changes.
    class Dispatching {
    public:
        explicit Dispatching(TouchDispatcher& d) : d_(d) { ++d_.depth_; }
        ~Dispatching();
        Dispatching(const Dispatching&) = delete;
        Dispatching& operator=(const Dispatching&) = delete;

    private:
        TouchDispatcher& d_;
    };

    void add(Kind kind, void* handler, const void* object, int priority, bool swallows);
    void remove(const std::function<bool(const Entry&)>& matches);
    void insertSorted(const Entry& entry);
    const Entry* findLive(unsigned serial) const;
    int findSlot(int id) const;
    int freeSlot() const;
    void detach(int slot, Vec2 location, Closing& out);
    void close(int n, const int* ids, const float* xs, const float* ys, bool ended);
    void deliver(Closing& closing, bool ended);
    template <class Call>
    void forEachStandard(Call call);

    std::vector<Entry> entries_; // sorted: priority ascending, newest first among equals
    std::vector<Entry> pending_; // added during dispatch, merged when it finishes
    std::array<Slot, kMaxTouches> slots_{};
    unsigned nextSerial_ = 1;
    int depth_ = 0;
    bool sweepNeeded_ = false;
    bool enabled_ = true;
    KeyPressHandler* keyPressHandler_ = nullptr;
};

} // namespace engine
