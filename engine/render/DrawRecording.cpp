#include "engine/render/DrawRecording.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t kLeastQuads = 32;
constexpr std::size_t kLeastRuns = 8;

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
        runs_.push_back({texture, blend, quads_, 0});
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

void DrawRecording::finish(const Key& key) { key_ = key; }

bool DrawRecording::canReplay(const Key& key) const
{
    return replayable_ && key.parentTransform == key_.parentTransform && key.parentOpacity == key_.parentOpacity &&
           key.screen == key_.screen;
}

void DrawRecording::replay(Renderer& renderer) const
{
    for (const Run& run : runs_)
        renderer.drawQuads(run.texture, &vertices_[static_cast<std::size_t>(run.firstQuad) * 4], run.quadCount,
                           run.blend);
}

} // namespace engine
