#pragma once

class b2Body;

namespace simulation {
class Simulation;
}

namespace simulation {

// The loose obstacles of a level, kept in order along x: a frame looks closely only at the
// few near the truck. Obstacles live as long as the level, so their bodies can be held.
class ObstacleWindow {
public:
    // Takes the simulation's loose obstacles.
    void gather(const simulation::Simulation& run);

    // The obstacles whose x (metres) lies in [from, to), in order along x.
    struct Range {
        b2Body* const* begin;
        b2Body* const* end;
    };
    Range between(float from, float to);

    int count() const { return count_; }

private:
    static constexpr int kMaxObstacles = 512;
    float xOf(int i) const;

    b2Body* bodies_[kMaxObstacles] = {};
    int count_ = 0;
    // Everything before this index lies behind the window.
    int first_ = 0;
};

} // namespace simulation
