#include "world/FairPlacement.h"

#include "world/WorldScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace world {

namespace {

// The ground is read every quarter metre; a fall steeper than this slope between two reads
// is a cliff the truck leaves in the air.
constexpr float kGrid = 0.25f;
constexpr float kCliffSlope = 1.2f;
constexpr float kMinDrop = 1.5f;
// The truck needs about this much clear road to reach the speed a gap or kicker asks for.
constexpr float kRunUp = 25.0f;
// A kicker: the road rises at least this much in the last stretch before the edge.
constexpr float kKickerRise = 1.0f;
constexpr float kKickerLength = 8.0f;
// Past the foot of a cliff the road coming back to the edge's height this soon is a gap to
// be jumped, not a drop to fall down.
constexpr float kGapReach = 15.0f;
constexpr float kGapSlack = 0.5f;
// Where a truck at top speed comes down, and the road it needs to settle after.
constexpr float kTopSpeed = 14.0f;
constexpr float kGravity = 15.0f;
constexpr float kSettle = 10.0f;
// A module whose whole outline stands this high over the hill, with no higher ground just
// before it to come down from onto its top, is a roof to pass under.
constexpr float kOverhangClearance = 2.0f;
constexpr float kApproach = 25.0f;
constexpr float kBottom = 0.01f;
// A drum or log rolls once the surface under it falls more than this over kRollProbe either
// side, and may end up this far from where it was put.
constexpr float kRollProbe = 0.5f;
constexpr float kRollFall = 0.02f;
constexpr float kRollReach = 2.0f;
constexpr float kBodyHeight = 1.0f;
// Where the ground falls more than this within this many metres before it.
constexpr float kFootFall = 1.5f;
constexpr float kFootReach = 6.0f;

bool inside(const std::vector<engine::Vec2>& outline, engine::Vec2 p)
{
    bool in = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const engine::Vec2 a = outline[i];
        const engine::Vec2 b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// The highest point of the outline at x not above y, if there is one.
bool surfaceAt(const std::vector<engine::Vec2>& outline, float x, float y, float& top)
{
    bool found = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const engine::Vec2 a = outline[j];
        const engine::Vec2 b = outline[i];
        if (std::min(a.x, b.x) > x || std::max(a.x, b.x) <= x || a.x == b.x)
            continue;
        const float at = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        if (at <= y && (!found || at > top)) {
            top = at;
            found = true;
        }
    }
    return found;
}

// The highest point of the outline straight above or below x, if it spans x.
bool topAt(const std::vector<engine::Vec2>& outline, float x, float& top)
{
    return surfaceAt(outline, x, std::numeric_limits<float>::infinity(), top);
}

} // namespace

float FairPlacement::hillHeight(float x) const
{
    if (hill_.empty())
        return 0.0f;
    const auto after =
        std::upper_bound(hill_.begin(), hill_.end(), x, [](float value, const engine::Vec2& p) { return value < p.x; });
    if (after == hill_.begin())
        return hill_.front().y;
    if (after == hill_.end())
        return hill_.back().y;
    const engine::Vec2 a = *(after - 1);
    const engine::Vec2 b = *after;
    return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : a.y;
}

float FairPlacement::groundHeight(float x) const
{
    float y = hillHeight(x);
    for (size_t m = 0; m < modules_.size(); ++m) {
        float top = 0.0f;
        if (!overhang_[m] && spans(m, x) && topAt(modules_[m], x, top))
            y = std::fmax(y, top);
    }
    return y;
}

void FairPlacement::survey(const engine::Vec2* keyPoints, int count, const std::vector<ModuleLayout>& modules)
{
    hill_.clear();
    modules_.clear();
    overhang_.clear();
    spans_.clear();
    clear_.clear();
    for (int i = 0; i < count; ++i)
        hill_.push_back(keyPoints[i] / kPointsPerMetre);
    for (const ModuleLayout& layout : modules) {
        std::vector<engine::Vec2> outline;
        bool hangs = !layout.edges.empty();
        float left = 0.0f, right = 0.0f, bottom = 0.0f;
        for (const ModuleEdge& edge : layout.edges) {
            const engine::Vec2 p = edge.start;
            hangs = hangs && p.y - hillHeight(p.x) >= kOverhangClearance;
            left = outline.empty() ? p.x : std::fmin(left, p.x);
            right = outline.empty() ? p.x : std::fmax(right, p.x);
            bottom = outline.empty() ? p.y : std::fmin(bottom, p.y);
            outline.push_back(p);
        }
        for (float at = left - kApproach; hangs && at <= left; at += kGrid)
            hangs = hillHeight(at) < bottom;
        modules_.push_back(std::move(outline));
        overhang_.push_back(hangs);
        spans_.emplace_back(left, right);
    }
    if (hill_.empty())
        return;

    const int n = static_cast<int>(hill_.back().x / kGrid) + 1;
    std::vector<float> ground(n);
    for (int i = 0; i < n; ++i)
        ground[i] = groundHeight(i * kGrid);
    auto x = [](int i) { return static_cast<float>(i) * kGrid; };
    auto runUp = [&](int edge) { clear_.push_back({x(edge) - kRunUp, x(edge)}); };
    auto kicker = [&](int edge) {
        const int from = std::max(0, edge - static_cast<int>(kKickerLength / kGrid));
        return ground[edge] - *std::min_element(ground.begin() + from, ground.begin() + edge + 1) >= kKickerRise;
    };

    for (int i = 1; i < n; ++i) {
        if (ground[i] <= kBottom && ground[i - 1] > kBottom) {
            // A pit: the truck must clear it from its lip and come down beyond its far side.
            int far = i;
            while (far < n && ground[far] <= kBottom)
                ++far;
            runUp(i - 1);
            clear_.push_back({x(i - 1), x(far) + kSettle});
            i = far;
            continue;
        }
        if (ground[i - 1] - ground[i] > kCliffSlope * kGrid && ground[i] > kBottom) {
            int foot = i;
            while (foot + 1 < n && ground[foot] - ground[foot + 1] > kCliffSlope * kGrid && ground[foot + 1] > kBottom)
                ++foot;
            const int edge = i - 1;
            const float drop = ground[edge] - ground[foot];
            if (drop >= kMinDrop) {
                const float flight = kTopSpeed * std::sqrt(2.0f * drop / kGravity);
                clear_.push_back({x(edge), x(edge) + flight + kSettle});
                const int reach = std::min(n - 1, foot + static_cast<int>(kGapReach / kGrid));
                bool gap = false;
                for (int k = foot; k <= reach && !gap; ++k)
                    gap = ground[k] >= ground[edge] - kGapSlack;
                if (gap || kicker(edge))
                    runUp(edge);
            }
            i = foot;
        }
    }

    std::sort(clear_.begin(), clear_.end(), [](const Stretch& a, const Stretch& b) { return a.from < b.from; });
    std::vector<Stretch> merged;
    for (const Stretch& s : clear_) {
        if (!merged.empty() && s.from <= merged.back().to)
            merged.back().to = std::fmax(merged.back().to, s.to);
        else
            merged.push_back(s);
    }
    clear_ = std::move(merged);
}

bool FairPlacement::keepsClear(float x) const
{
    const float metres = x / kPointsPerMetre;
    const auto it = std::upper_bound(clear_.begin(), clear_.end(), metres,
                                     [](float value, const Stretch& s) { return value < s.to; });
    return it != clear_.end() && it->from <= metres;
}

bool FairPlacement::buried(engine::Vec2 point) const
{
    const engine::Vec2 p = point / kPointsPerMetre;
    return (!hill_.empty() && p.y < hillHeight(p.x)) || insideModule(point);
}

float FairPlacement::surfaceUnder(float x, float y) const
{
    float under = hillHeight(x);
    for (size_t m = 0; m < modules_.size(); ++m) {
        float top = 0.0f;
        if (spans(m, x) && surfaceAt(modules_[m], x, y, top))
            under = std::fmax(under, top);
    }
    return under;
}

float FairPlacement::surfaceBelow(engine::Vec2 point) const
{
    const engine::Vec2 p = point / kPointsPerMetre;
    return surfaceUnder(p.x, p.y) * kPointsPerMetre;
}

float FairPlacement::restingPlace(engine::Vec2 p) const
{
    // It rolls downhill, over cliffs too, until the surface rises again; no momentum is kept.
    // Put partly into a module, it is pushed out onto its top.
    float y = surfaceUnder(p.x, p.y + kBodyHeight);
    // Ground rising up to 2 in 1 stops it; above that only walls, which stand on ground anyway.
    const float left = surfaceUnder(p.x - kRollProbe, y + 2.0f * kRollProbe);
    const float right = surfaceUnder(p.x + kRollProbe, y + 2.0f * kRollProbe);
    if (std::fmin(left, right) > y - kRollFall)
        return p.x;
    const float step = left < right ? -kGrid : kGrid;
    const float end = hill_.back().x;
    float x = p.x;
    while (x + step >= 0.0f && x + step <= end) {
        const float next = surfaceUnder(x + step, y + 2.0f * kGrid);
        if (next >= y)
            break;
        x += step;
        y = next;
    }
    return x;
}

bool FairPlacement::keepsRollersOff(engine::Vec2 spot) const
{
    if (hill_.empty())
        return false;
    const float rest = restingPlace(spot / kPointsPerMetre);
    if (std::fabs(rest - spot.x / kPointsPerMetre) > kRollReach || keepsClear(rest * kPointsPerMetre))
        return true;
    const float y = groundHeight(rest);
    for (float at = rest - kFootReach; at < rest; at += kGrid) {
        if (groundHeight(at) - y > kFootFall)
            return true;
    }
    return false;
}

bool FairPlacement::insideModule(engine::Vec2 point) const
{
    const engine::Vec2 p = point / kPointsPerMetre;
    return std::any_of(modules_.begin(), modules_.end(),
                       [p](const std::vector<engine::Vec2>& outline) { return inside(outline, p); });
}

} // namespace world
