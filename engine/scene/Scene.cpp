/*
 * Fixes a scene's anchoring at construction and copies the director's window size once, when
 * init() runs.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene()
{
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
}

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init()
{
    setContentSize(Director::shared().winSize());
    return true;
}

} // namespace engine
