#pragma once

#include <array>
#include <cstdint>

namespace simulation {

// The ways the built-in driver can take a stretch of a level. Reactive is its everyday
// driving; the others are what a player tries on a retry where that failed.
enum class Approach : std::uint8_t {
    Reactive,
    Cautious,     // half the pace at obstacles, the nose up earlier and longer
    Brisk,        // no slowing for obstacles: over them before they roll in the way
    Wait,         // hold still, so drums rolling ahead come to rest first
    NoseDown,     // an obstacle under the truck is ridden nose down, not in a wheelie
    SteepLanding, // lands a little nose up, so the rear wheels take a drop first
    QuickHands,   // picks the pitch every step instead of every fourth
};
inline constexpr int kApproachCount = 7;
// "reactive", "cautious", ...: as drivertrace and the headless run's plan line show them.
const char* approachName(Approach approach);

// Steps fromStep (inclusive) to toStep (exclusive) of a run are driven this way.
struct Stretch {
    std::int32_t fromStep = 0;
    std::int32_t toStep = 0;
    Approach approach = Approach::Reactive;
    bool operator==(const Stretch&) const = default;
};

// What the driver learnt of a level on its retries: a few stretches, each taken its own
// way; everywhere else it drives as it always does. Empty, it is the everyday driver. Fixed
// in size, so looking it up each step allocates nothing.
class DriverPlan {
public:
    static constexpr int kCapacity = 8;

    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    bool full() const { return count_ == kCapacity; }
    const Stretch& operator[](int i) const { return stretches_[static_cast<std::size_t>(i)]; }
    // A later stretch wins where two overlap (it was learnt on a later retry). False when full.
    bool add(const Stretch& stretch);
    Approach approachAt(std::int32_t step) const;

    bool operator==(const DriverPlan& other) const;

private:
    std::array<Stretch, kCapacity> stretches_{};
    int count_ = 0;
};

} // namespace simulation
