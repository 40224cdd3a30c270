#include "simulation/AutoplayPits.h"

#include "world/HillTerrain.h"
#include "world/WorldScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace simulation {

namespace {

constexpr float kFarAway = 1e9f;
constexpr float kBeyondTheEnd = std::numeric_limits<float>::infinity();

} // namespace

void PitSurvey::survey(const world::HillTerrain& terrain)
{
    count_ = 0;
    cursor_ = 0;
    const engine::Vec2* p = terrain.hillKeyPoints;
    const int n = terrain.hillKeyPointCount;
    // Between key points the outline is straight, so it lies at the bottom exactly along a
    // run of key points there; past either end it keeps the end's height.
    for (int i = 0; i < n && count_ < kMaxPits; ++i) {
        if (p[i].y > 0.0f)
            continue;
        int last = i;
        while (last + 1 < n && p[last + 1].y <= 0.0f)
            ++last;
        pits_[count_++] = {i == 0 ? -kBeyondTheEnd : p[i].x, last == n - 1 ? kBeyondTheEnd : p[last].x};
        i = last;
    }
}

float PitSurvey::metresAhead(float x, float within)
{
    while (cursor_ > 0 && pits_[cursor_ - 1].to >= x)
        --cursor_;
    while (cursor_ < count_ && pits_[cursor_].to < x)
        ++cursor_;
    for (int i = cursor_; i < count_; ++i) {
        const Pit& pit = pits_[i];
        const float metres = std::fmax(0.0f, std::ceil((pit.from - x) / kPointsPerMetre));
        if (!(metres < within))
            break;
        if (x + metres * kPointsPerMetre <= pit.to)
            return metres;
    }
    return kFarAway;
}

const Pit* PitSurvey::under(float x) const
{
    const Pit* end = pits_ + count_;
    const Pit* pit = std::lower_bound(pits_, end, x, [](const Pit& p, float value) { return p.to < value; });
    return pit != end && pit->from <= x ? pit : nullptr;
}

} // namespace simulation
