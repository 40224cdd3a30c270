#pragma once

#include "engine/scene/Sprite.h"

#include <string>

class b2Body;

// A sprite that shows one physics body: the view places it from `body` each frame.
class Box2DSprite : public engine::Sprite {
public:
    static Box2DSprite* spriteWithFile(const std::string& name);

    b2Body* body = nullptr;

protected:
    Box2DSprite() = default;
};
