/*
 * Keeps the stretches in the order they were added and looks a step up from the newest back, so
 * the first match decides.
 */
#include "simulation/DriverPlan.h"

#include <iterator>

namespace simulation {

const char* approachName(Approach approach)
{
    // clang-format off
    static constexpr const char* kNames[] = {
        "reactive", "cautious", "brisk", "wait", "nose-down", "steep-landing", "quick-hands"};
    // clang-format on
    static_assert(std::size(kNames) == kApproachCount);
    // Indexed by the enum's value, so the names must follow the enum's order; the assertion checks
    // only their number.
    return kNames[static_cast<int>(approach)];
}

bool DriverPlan::add(const Stretch& stretch)
{
    if (full())
        return false;
    stretches_[static_cast<std::size_t>(count_++)] = stretch;
    return true;
}

Approach DriverPlan::approachAt(std::int32_t step) const
{
    // With Cautious for 0 to 100 added first and Brisk for 50 to 80 second, step 60 gives Brisk
    // and step 80 Cautious again.
    for (int i = count_ - 1; i >= 0; --i) {
        const Stretch& s = stretches_[static_cast<std::size_t>(i)];
        if (step >= s.fromStep && step < s.toStep)
            return s.approach;
    }
    return Approach::Reactive;
}

bool DriverPlan::operator==(const DriverPlan& other) const
{
    // Only used entries are compared, and their order matters.
    for (int i = 0; i < count_; ++i) {
        if (i >= other.count_ || !((*this)[i] == other[i]))
            return false;
    }
    return count_ == other.count_;
}

} // namespace simulation
