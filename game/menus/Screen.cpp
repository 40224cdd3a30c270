/*
 * Hands out the shared services and carries the steps between screens. The function pointers for
 * the driving scene, the run watcher and the settings screen start null and are filled in by
 * whoever provides those views, so the menus reach them without including them. leave() switches
 * off the back key, builds the next scene and passes it to fadeTo(), which gives it to the
 * Director.
 */
#include "menus/Screen.h"

#include "menus/LinkSettings.h"
#include "replay/RunRecords.h"
#include "services/HostBridge.h"
#include "state/GameManager.h"
#include "state/GameState.h"
#include "state/Language.h"

#include "engine/audio/AudioEngine.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

namespace screen {

namespace {
// Follows the device (or the desktop's chosen) language through the Director's platform.
constinit const Language g_deviceLanguage;
} // namespace

// Read afresh each time: a new data directory replaces the profile.
ScreenServices services()
{
    return {&engine::AudioEngine::shared(),
            GameManager::sharedGameManager(),
            GameState::sharedGameState(),
            &HostBridge::installed(),
            &LinkSettings::shared(),
            &replay::RunRecords::shared(),
            &g_deviceLanguage};
}

namespace {
// Constant initialisation puts the null in place before any run-time initialiser, so a factory
// registered early is not wiped afterwards.
constinit SceneFactory g_drivingScene = nullptr;
}

void setDrivingScene(SceneFactory factory) { g_drivingScene = factory; }

SceneFactory drivingScene() { return g_drivingScene; }

namespace {
constinit RunWatcher g_runWatcher = nullptr;
}

void setRunWatcher(RunWatcher watcher) { g_runWatcher = watcher; }

void watchRun(engine::Layer* from, const replay::Replay& run)
{
    // With no watcher registered the call does nothing and the screen of from stays up.
    if (g_runWatcher)
        g_runWatcher(from, run);
}

namespace {
constinit SettingsOpener g_settingsOpener = nullptr;
}

void setSettingsOpener(SettingsOpener opener) { g_settingsOpener = opener; }

SettingsOpener settingsOpener() { return g_settingsOpener; }

void fadeTo(engine::Scene* scene) { engine::Director::shared().replaceSceneWithFade(scene, kFadeSeconds); }

void leave(engine::Layer* keypadOwner, SceneFactory next)
{
    if (keypadOwner)
        keypadOwner->setKeypadEnabled(false);
    // next is called unchecked, so a caller passing drivingScene() needs a factory registered
    // first.
    fadeTo(next());
}

void after(engine::Node* node, float seconds, std::function<void()> work)
{
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(work))));
}

engine::Menu* soloMenu(engine::MenuItem* item, engine::Vec2 position)
{
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(position);
    return menu;
}

} // namespace screen
