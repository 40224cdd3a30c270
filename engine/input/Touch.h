#pragma once

#include "engine/base/Geometry.h"

#include <cstddef>

namespace engine {

// One finger. Locations are in logical screen points, origin bottom-left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

// The touches of one event, without allocation: a view over the dispatcher's own array.
struct TouchSet {
    Touch* const* items = nullptr;
    std::size_t count = 0;

    Touch* const* begin() const { return items; }
    Touch* const* end() const { return items + count; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    Touch* front() const { return items[0]; }
};

struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

} // namespace engine
