#pragma once

#include "engine/base/Geometry.h"
#include "simulation/TruckBody.h"

#include <cstdio>

namespace simulation {

// The images whose sizes shape a run's bodies: a stone stands on its image's lower edge, a
// drum or log is as wide as its image, a pickup's sensor is its image's circle, the wheel's
// radius is half its image's width and the finish is the truck image's width before the end.
inline constexpr int kObjectKinds = 8; // stones and drums come in kinds 1 to 8
inline constexpr const char* kLogImage = "wood1.png";
inline constexpr const char* kSmallPickupImage = "reward.png";
inline constexpr const char* kLargePickupImage = "reward2.png";

inline void stoneImage(char (&out)[32], int kind) { std::snprintf(out, sizeof out, "stone%d.png", kind); }
inline void drumImage(char (&out)[32], int kind) { std::snprintf(out, sizeof out, "drum%d.png", kind); }

// An image's size in points: an atlas frame's, else the single image's; empty when neither
// can be read.
engine::Size bodyImageSize(const char* file);

// Calls visit(file) for each of them, for a run of the truck and wheel models given.
template <class Visit>
void forEachBodyImage(int truck, int wheel, Visit&& visit)
{
    char file[32];
    truckModelImage(file, "truck", truck);
    visit(static_cast<const char*>(file));
    truckModelImage(file, "wheel", wheel);
    visit(static_cast<const char*>(file));
    for (int kind = 1; kind <= kObjectKinds; ++kind) {
        stoneImage(file, kind);
        visit(static_cast<const char*>(file));
        drumImage(file, kind);
        visit(static_cast<const char*>(file));
    }
    for (const char* fixed : {kLogImage, kSmallPickupImage, kLargePickupImage})
        visit(fixed);
}

} // namespace simulation
