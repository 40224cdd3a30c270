#include "driving/Box2DSprite.h"

#include <box2d/box2d.h>

#include <cstdint>

Box2DSprite* Box2DSprite::spriteWithFile(const std::string& name)
{
    auto* sprite = new Box2DSprite();
    return static_cast<Box2DSprite*>(autoreleased(sprite, sprite->initWithFile(name)));
}

engine::Node* nodeOfBody(const b2Body* body)
{
    // Box2D 2.4 keeps user data as an integer wide enough for a pointer, behind a non-const
    // accessor only.
    return body ? reinterpret_cast<engine::Node*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

int objectTypeOfBody(const b2Body* body)
{
    const engine::Node* node = nodeOfBody(body);
    return node ? node->tag() : kNoObjectType;
}

b2Body* createBoundBody(b2World& world, b2BodyDef& def, Box2DSprite* sprite)
{
    // User data can only be given through the definition: the library leaves
    // b2Body::SetUserData out.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<engine::Node*>(sprite));
    b2Body* body = world.CreateBody(&def);
    sprite->body = body;
    return body;
}
