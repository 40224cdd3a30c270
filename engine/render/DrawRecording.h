#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class Texture2D;

// The quads a subtree sent to the renderer in one frame, with what they were drawn under, so
// that an unchanged subtree can send them again without being visited. Nothing is culled
// while a recording is made, so it can be sent again under another parent transform (the
// camera moved or zoomed): short runs carried into the batch, long ones through the device's
// model-view. Anything but quads (lines, meshes) makes a recording that cannot be replayed.
class DrawRecording {
public:
    // What the quads depend on from outside the subtree.
    struct Key {
        AffineTransform parentTransform;
        float parentOpacity = 1.0f;
    };

    void clear();
    void addQuads(const Texture2D* texture, BlendMode blend, const Vertex* vertices, int quadCount);
    void spoil() { replayable_ = false; }
    void finish(const Key& key);

    bool canReplay(const Key& key) const;
    void replay(Renderer& renderer, const AffineTransform& parentTransform) const;

private:
    struct Run {
        const Texture2D* texture;
        BlendMode blend;
        int firstQuad;
        int quadCount;
        // Replays in place send the very quads recorded, judged once.
        mutable QuadExactness exactness{};
    };
    // Runs of one texture drawn together, and the box their quads cover.
    struct Group {
        const Texture2D* texture;
        BlendMode blend;
        Rect bounds;
        int quadCount;
    };
    // Moves each run back into the group of an earlier run of its texture when no quad it
    // passes over lies under it: the same picture in fewer draw calls (a board's caption
    // between two boards of one atlas no longer splits them).
    void mergeRuns();
    Rect boundsOf(int firstQuad, int quadCount) const;

    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    // Scratch of mergeRuns, kept so that recording again allocates nothing.
    std::vector<Group> groups_;
    std::vector<int> groupOf_;
    std::vector<Vertex> merged_;
    int quads_ = 0;
    bool replayable_ = false;
    Key key_;
    // From the recorded parent space back to the subtree's own, and the box of every quad.
    AffineTransform unrecord_;
    bool invertible_ = false;
    Rect bounds_;
    // The box of every kChunkQuads quads in a row, so that a moved replay tests a box for
    // each of them instead of every quad against the screen.
    static constexpr int kChunkQuads = 16;
    std::vector<Rect> chunks_;
};

} // namespace engine
