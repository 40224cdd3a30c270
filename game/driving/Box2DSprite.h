#pragma once

#include "engine/scene/Sprite.h"

#include <string>

class b2Body;
class b2World;
struct b2BodyDef;

// A sprite bound both ways to one physics body: `body` is the body it shows, and the body's
// user data points back at the sprite. The driving loop places the sprite from its body and
// the contact rules read its tag (the object type) through the user data.
class Box2DSprite : public engine::Sprite {
public:
    static Box2DSprite* spriteWithFile(const std::string& name);

    b2Body* body = nullptr;

protected:
    Box2DSprite() = default;
};

// The node a body shows, or null for a body without one (ground, hills, walls, modules).
engine::Node* nodeOfBody(const b2Body* body);
// The node's tag when the body shows one, else kNoObjectType.
constexpr int kNoObjectType = -1;
int objectTypeOfBody(const b2Body* body);
// Makes the body from def with the sprite as its user data, and binds the sprite to it.
b2Body* createBoundBody(b2World& world, b2BodyDef& def, Box2DSprite* sprite);
