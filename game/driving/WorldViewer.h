#pragma once

namespace engine {
class Scene;
}

// A look at a level's world before there is a truck to drive: the driving scene of the level
// with the camera on a marker that rides along the hills. Left / right (A / D, or the stick)
// move it along, up / down (W / S) raise and lower it, Space moves it faster. With
// autoAdvance it also travels right on its own, for screenshots further along.
class WorldViewer {
public:
    static engine::Scene* scene(int level, bool autoAdvance);
    // Shows that scene, replacing whatever runs.
    static void open(int level, bool autoAdvance);
};
