#pragma once

#include "engine/base/Geometry.h"
#include "world/HillTerrain.h"
#include "world/SurfaceStrip.h"

namespace world {

constexpr int kMaxMeshVertices = 4000;

// What the terrain mesh needs to know about the screen and the textures.
struct TerrainView {
    float viewLeftX = 0.0f;   // level x at the left screen edge, before the zoom
    float viewBottomY = 1e9f; // level y at the bottom screen edge, before the zoom
    float scale = 1.0f;       // the level layer's zoom
    engine::Size winSize{480, 320};
    float contentScale = 1.0f;  // pixels per point
    int borderTextureWidth = 0; // content widths of "terrain1.png" and "terrain2.png"
    int fillTextureWidth = 0;
};

// The textured triangles of the visible stretch of the hills: a fill down to below the
// lowest point in view (and at least to the screen's bottom edge, which a view zoomed far
// out puts below the world's floor) and a snow strip along the surface. Vertices are in pixels, texture
// coordinates are tied to the world so the patterns stay put as the window moves.
struct HillMesh {
    int fromKeyPointIndex = 0;
    int toKeyPointIndex = 0;
    int prevFromKeyPointIndex = -1;
    int prevToKeyPointIndex = -1;

    engine::Vec2 fillVertices[kMaxMeshVertices];
    engine::Vec2 fillTexCoords[kMaxMeshVertices];
    int fillVertexCount = 0;
    // How far down the fill reaches, in level points.
    float fillBottomY = 0.0f;
    engine::Vec2 borderVertices[kMaxMeshVertices];
    engine::Vec2 borderTexCoords[kMaxMeshVertices];
    int borderVertexCount = 0;
    // Segment i (key points i to i + 1) runs inside a module's rock: its snow would show
    // through the module, so it gets none.
    bool coveredSegments[kMaxHillKeyPoints] = {};

    // Moves the key point window to the view; rebuilds both meshes and returns true when it
    // changed. The strips of an outline are worked out on its first call: key points are
    // built before and not changed in place afterwards.
    bool resetHillVertices3(const engine::Vec2* keyPoints, int count, const TerrainView& view);
    void addTerrainTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, const TerrainView& view);
    // A whole number of texture widths to subtract from x, keeping coordinates small far
    // into the level.
    static float getCutLine(int textureWidth, float viewLeftX);

private:
    // Where the fill texture repeats from and its scale, for the current view.
    struct FillPattern {
        float cutLine;
        float perPixel;
        float contentScale;
        static FillPattern of(const TerrainView& view);
    };
    void addFillTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, const FillPattern& fill);
    void rebuild(const engine::Vec2* keyPoints, const TerrainView& view);
    // The window moves every few frames, the hills never change.
    void prepareStrips(const engine::Vec2* keyPoints, int count);
    void addBorderVertex(engine::Vec2 p, engine::Vec2 uv);

    SurfaceStrip strips[kMaxHillKeyPoints];
    float segmentLengths[kMaxHillKeyPoints];
    // Pixels per point of the rebuild in progress.
    float borderScale = 1.0f;
    const engine::Vec2* stripsOf = nullptr;
    int stripCount = 0;
};

} // namespace world
