#pragma once

namespace world {
struct HillTerrain;
}

namespace simulation {

// A gap in the hills: the stretch (level points) where the outline lies at the bottom of
// the world.
struct Pit {
    float from = 0.0f;
    float to = 0.0f;
};

// The pits of a level's hill outline in order along x, with a cursor that follows the truck,
// so a frame looks at the pit or two ahead instead of probing the ground every metre.
class PitSurvey {
public:
    void survey(const world::HillTerrain& terrain);
    // Whole metres from x (level points) to the first point, one metre apart, that lies in
    // a pit, if that is less than within; else a large number.
    float metresAhead(float x, float within);
    // The pit under x (level points), or null.
    const Pit* under(float x) const;
    int count() const { return count_; }
    const Pit& pit(int i) const { return pits_[i]; }

private:
    static constexpr int kMaxPits = 64;
    Pit pits_[kMaxPits];
    int count_ = 0;
    // Every pit before this one ends behind the truck.
    int cursor_ = 0;
};

} // namespace simulation
