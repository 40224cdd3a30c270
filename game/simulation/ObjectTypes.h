#pragma once

namespace simulation {

// What a body-bound sprite is, by its node tag.
enum ObjectType : int {
    kChassis = 1,
    kLeftWheel = 2,
    kRightWheel = 3,
    kSmallPickup = 7,
    kLargePickup = 8,
    kLog = 10,
    kDrum = 11,
    kStone = 12,
};

constexpr bool isTruckPart(int tag) { return tag >= kChassis && tag <= kRightWheel; }
constexpr bool isPickup(int tag) { return tag == kSmallPickup || tag == kLargePickup; }
// 9 and 13 lie in the range though nothing carries them.
constexpr bool isObstacle(int tag) { return tag >= 9 && tag <= 13; }

} // namespace simulation
