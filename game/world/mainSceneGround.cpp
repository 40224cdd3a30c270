#include "world/mainSceneGround.h"

mainSceneGround* mainSceneGround::create()
{
    auto* layer = new mainSceneGround();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
