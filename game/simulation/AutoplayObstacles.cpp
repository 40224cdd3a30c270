#include "simulation/AutoplayObstacles.h"

#include "simulation/ObjectTypes.h"
#include "simulation/Simulation.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

namespace simulation {

namespace {

// Obstacles this far behind the asked range are out of the game for good; nearer ones come
// back into view when the truck backs up.
constexpr float kBehind = 10.0f;

} // namespace

void ObstacleWindow::gather(const simulation::Simulation& run)
{
    count_ = 0;
    first_ = 0;
    for (const simulation::LooseObject& object : run.objects()) {
        if (count_ < kMaxObstacles && isObstacle(object.type) && object.body)
            bodies_[count_++] = object.body;
    }
    std::sort(bodies_, bodies_ + count_,
              [](const b2Body* a, const b2Body* b) { return a->GetPosition().x < b->GetPosition().x; });
}

float ObstacleWindow::xOf(int i) const { return bodies_[i]->GetPosition().x; }

ObstacleWindow::Range ObstacleWindow::between(float from, float to)
{
    const float forget = from - kBehind;
    while (first_ > 0 && xOf(first_ - 1) >= forget)
        --first_;
    while (first_ < count_ && xOf(first_) < forget)
        ++first_;
    // Obstacles roll down slopes on their own, far past one another: one insertion pass over
    // those ahead keeps the order, a single comparison each while nothing overtakes.
    for (int i = first_ + 1; i < count_; ++i) {
        for (int j = i; j > first_ && xOf(j) < xOf(j - 1); --j)
            std::swap(bodies_[j], bodies_[j - 1]);
    }
    int lo = first_;
    while (lo < count_ && xOf(lo) < from)
        ++lo;
    int hi = lo;
    while (hi < count_ && xOf(hi) < to)
        ++hi;
    return {bodies_ + lo, bodies_ + hi};
}

} // namespace simulation
