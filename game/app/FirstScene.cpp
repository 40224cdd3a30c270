#include "app/FirstScene.h"

#include "driving/mainSceneLayer.h"
#include "menus/splashLayer.h"
#include "state/GameManager.h"

namespace {
int g_firstLevel = 0;
}

void setFirstLevel(int level) { g_firstLevel = level; }

engine::Scene* createFirstScene()
{
    if (g_firstLevel < 1 || g_firstLevel > GameManager::kLevelCount)
        return splashLayer::scene();
    GameManager::sharedGameManager()->currentLevel = g_firstLevel;
    return mainSceneLayer::scene2();
}
