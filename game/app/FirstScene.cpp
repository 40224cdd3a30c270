/*
 * Holds the host's choice of opening screen until the scene is made: a stored run goes before a
 * level number, and the splash is what remains.
 */
#include "app/FirstScene.h"

#include "driving/mainSceneLayer.h"
#include "levels/data/LevelCount.h"
#include "menus/splashLayer.h"
#include "replay/Replay.h"
#include "state/GameManager.h"

#include <optional>

namespace {
int g_firstLevel = 0;
std::optional<replay::Replay> g_firstWatch;
} // namespace

void setFirstLevel(int level) { g_firstLevel = level; }

void setFirstWatch(const replay::Replay* run)
{
    if (run)
        g_firstWatch = *run;
    else
        g_firstWatch.reset();
}

engine::Scene* createFirstScene()
{
    if (g_firstWatch) {
        GameManager::sharedGameManager()->currentLevel = g_firstWatch->level;
        return mainSceneLayer::watchScene(*g_firstWatch);
    }
    // Checked here and not when set, so the initial 0 and numbers past the last level end at the
    // splash.
    if (g_firstLevel < 1 || g_firstLevel > levels::kLevelCount)
        return splashLayer::scene();
    GameManager::sharedGameManager()->currentLevel = g_firstLevel;
    return mainSceneLayer::scene2();
}
