#pragma once

#include "WorldPlan.h"

#include <vector>

class b2World;

namespace benchplan {

// A plan of a live world (non-const: Box2D reads joint limits through non-const calls): its bodies as they are now
// (place, speed, sleep), fixtures and wheel joints (with their motors as set).
struct CapturedWorld {
    std::vector<Body> bodies;
    std::vector<Fixture> fixtures;
    std::vector<WheelJoint> joints;
    World plan;
};

CapturedWorld captureWorld(b2World& world);

} // namespace benchplan
