/*
 * Makes an autoreleased sprite from an image file, its body still unset.
 */
#include "pictures/Box2DSprite.h"

Box2DSprite* Box2DSprite::spriteWithFile(const std::string& name)
{
    auto* sprite = new Box2DSprite();
    return static_cast<Box2DSprite*>(autoreleased(sprite, sprite->initWithFile(name)));
}
