#include "app/FirstScene.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

// Stands in for the splash screen until the menus exist; the splash replaces it here.
engine::Scene* createFirstScene()
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({168, 204, 232, 255}));
    return scene;
}
