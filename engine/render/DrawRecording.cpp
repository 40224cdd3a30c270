#include "engine/render/DrawRecording.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t kLeastQuads = 32;
constexpr std::size_t kLeastRuns = 8;
// A run this short costs less carried into the batch on the CPU than a draw call of its own
// under the moved transform, and it may join the quads around it in one call.
constexpr int kCarriedQuads = 256;

Rect united(const Rect& a, const Rect& b)
{
    const float minX = std::min(a.minX(), b.minX()), minY = std::min(a.minY(), b.minY());
    return Rect(minX, minY, std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY);
}

} // namespace

void DrawRecording::clear()
{
    runs_.clear();
    quads_ = 0;
    replayable_ = true;
}

void DrawRecording::addQuads(const Texture2D* texture, BlendMode blend, const Vertex* vertices, int quadCount)
{
    if (quadCount <= 0)
        return;
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().blend != blend) {
        if (runs_.capacity() == 0)
            runs_.reserve(kLeastRuns);
        runs_.push_back({texture, blend, quads_, 0, {}});
    }
    const std::size_t needed = static_cast<std::size_t>(quads_ + quadCount) * 4;
    // Grown only when the subtree draws more than it ever has, with room to spare, so that
    // a caption gaining a digit in the middle of a run does not allocate.
    if (vertices_.size() < needed)
        vertices_.resize(std::max({needed, 2 * vertices_.size(), kLeastQuads * 4}));
    std::copy_n(vertices, quadCount * 4, &vertices_[static_cast<std::size_t>(quads_) * 4]);
    quads_ += quadCount;
    runs_.back().quadCount += quadCount;
}

void DrawRecording::finish(const Key& key)
{
    key_ = key;
    const AffineTransform& t = key.parentTransform;
    // A parent squeezed flat cannot be undone: only the same transform replays then.
    const float det = t.a * t.d - t.b * t.c;
    invertible_ = std::abs(det) > 1e-6f * (t.a * t.a + t.b * t.b + t.c * t.c + t.d * t.d);
    if (invertible_)
        unrecord_ = t.inverse();
    if (!replayable_ || runs_.empty())
        return;
    bounds_ = boundsOf(0, quads_);
    mergeRuns();
    chunks_.clear();
    for (int first = 0; first < quads_; first += kChunkQuads)
        chunks_.push_back(boundsOf(first, std::min(kChunkQuads, quads_ - first)));
}

Rect DrawRecording::boundsOf(int firstQuad, int quadCount) const
{
    const Vertex* v = &vertices_[static_cast<std::size_t>(firstQuad) * 4];
    float minX = v->x, maxX = v->x, minY = v->y, maxY = v->y;
    for (int i = 1; i < quadCount * 4; ++i) {
        minX = std::min(minX, v[i].x);
        maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void DrawRecording::mergeRuns()
{
    // Fewer than three runs have nothing to pass over.
    if (runs_.size() < 3)
        return;
    groups_.clear();
    groupOf_.clear();
    groups_.reserve(runs_.capacity());
    groupOf_.reserve(runs_.capacity());
    for (const Run& run : runs_) {
        const Rect bounds = boundsOf(run.firstQuad, run.quadCount);
        int into = -1;
        for (int g = static_cast<int>(groups_.size()) - 1; g >= 0; --g) {
            const Group& group = groups_[static_cast<std::size_t>(g)];
            if (group.texture == run.texture && group.blend == run.blend) {
                into = g;
                break;
            }
            // Touching counts as lying under: an edge pixel may be shared.
            if (group.bounds.intersects(bounds))
                break;
        }
        if (into < 0) {
            into = static_cast<int>(groups_.size());
            groups_.push_back({run.texture, run.blend, bounds, 0});
        } else {
            Rect& b = groups_[static_cast<std::size_t>(into)].bounds;
            b = united(b, bounds);
        }
        groups_[static_cast<std::size_t>(into)].quadCount += run.quadCount;
        groupOf_.push_back(into);
    }
    if (groups_.size() == runs_.size())
        return;

    // Each group's runs in their own order, the groups in the order they began.
    merged_.resize(vertices_.size());
    int quad = 0;
    for (std::size_t g = 0; g < groups_.size(); ++g)
        for (std::size_t r = 0; r < runs_.size(); ++r)
            if (groupOf_[r] == static_cast<int>(g)) {
                const Run& run = runs_[r];
                std::copy_n(&vertices_[static_cast<std::size_t>(run.firstQuad) * 4], run.quadCount * 4,
                            &merged_[static_cast<std::size_t>(quad) * 4]);
                quad += run.quadCount;
            }
    std::copy_n(merged_.begin(), static_cast<std::size_t>(quads_) * 4, vertices_.begin());
    runs_.clear();
    quad = 0;
    for (const Group& group : groups_) {
        runs_.push_back({group.texture, group.blend, quad, group.quadCount, {}});
        quad += group.quadCount;
    }
}

bool DrawRecording::canReplay(const Key& key) const
{
    return replayable_ && key.parentOpacity == key_.parentOpacity &&
           (invertible_ || key.parentTransform == key_.parentTransform);
}

void DrawRecording::replay(Renderer& renderer, const AffineTransform& parentTransform) const
{
    if (parentTransform == key_.parentTransform) {
        for (const Run& run : runs_)
            renderer.drawQuads(run.texture, &vertices_[static_cast<std::size_t>(run.firstQuad) * 4], run.quadCount,
                               run.blend, run.exactness);
        return;
    }
    // The recorded quads carried from where the parent was to where it is now.
    const AffineTransform moved = parentTransform * unrecord_;
    if (runs_.empty() || renderer.isOffScreen(moved, bounds_))
        return;
    for (const Run& run : runs_) {
        if (run.quadCount > kCarriedQuads) {
            renderer.drawQuads(moved, run.texture, &vertices_[static_cast<std::size_t>(run.firstQuad) * 4],
                               run.quadCount, run.blend);
            continue;
        }
        Vertex* to = renderer.reserveQuads(run.texture, run.quadCount, run.blend);
        // The camera only pans and zooms, as a rule: two multiply-adds a vertex then. Runs of
        // scenery along a level hold their quads in order along it, so a box of a few quads in
        // a row is mostly wholly off the screen or on it.
        const bool upright = moved.b == 0.0f && moved.c == 0.0f;
        const int end = run.firstQuad + run.quadCount;
        int carried = 0;
        for (int q = run.firstQuad; q < end;) {
            const int chunk = q / kChunkQuads;
            const int stop = std::min(end, (chunk + 1) * kChunkQuads);
            if (!renderer.isOffScreen(moved, chunks_[static_cast<std::size_t>(chunk)])) {
                const Vertex* in = &vertices_[static_cast<std::size_t>(q) * 4];
                Vertex* out = to + static_cast<std::size_t>(carried) * 4;
                for (int i = 0; i < (stop - q) * 4; ++i) {
                    out[i] = in[i];
                    const Vec2 p = upright ? Vec2(moved.a * in[i].x + moved.tx, moved.d * in[i].y + moved.ty)
                                           : moved.apply({in[i].x, in[i].y});
                    out[i].x = p.x;
                    out[i].y = p.y;
                }
                carried += stop - q;
            }
            q = stop;
        }
        renderer.commitQuads(carried);
    }
}

} // namespace engine
