#pragma once

#include "engine/scene/Layer.h"

class mainSceneLayer;

// The driving scene's backdrop layer, under the level layer; the camera moves it without
// the zoom so its parallax strips drift behind the hills.
class mainSceneGround : public engine::Layer {
public:
    static mainSceneGround* create();

    // The level layer shown above this backdrop; not owned.
    mainSceneLayer* drivingLayer = nullptr;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    mainSceneGround() = default;
};
