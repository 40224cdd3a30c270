#pragma once

#include "engine/base/Geometry.h"

class mainSceneHud;

namespace engine {
class Layer;
class Scene;
} // namespace engine

// What the HUD and its overlays need of the run they stand over, and no more: the layer
// that is paused under them (and owns the back key), the route line, and how to start a run
// of the current level again. The driving scene's level layer is one.
class RunView {
public:
    using SceneFactory = engine::Scene* (*)();

    virtual engine::Layer* runLayer() = 0;
    virtual mainSceneHud* runHud() const = 0;
    virtual const engine::Vec2* routePoints() const = 0;
    virtual int routePointCount() const = 0;
    virtual SceneFactory newRunScene() const = 0;
    // The run stands still under an overlay, or goes on again: what it plays on its own (the
    // engine) falls silent meanwhile.
    virtual void runPaused(bool paused) = 0;

protected:
    ~RunView() = default;
};
