#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene()
{
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
}

Scene* Scene::create()
{
    auto* node = new Scene();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Scene::init()
{
    setContentSize(Director::shared().winSize());
    return true;
}

} // namespace engine
