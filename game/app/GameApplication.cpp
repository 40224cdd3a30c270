#include "app/GameApplication.h"

#include "app/FirstScene.h"
#include "app/KeyRouter.h"
#include "app/NativeStart.h"
#include "app/SpriteAtlases.h"
#include "driving/mainSceneLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/FontCache.h"
#include "engine/scene/Director.h"
#include "menus/Screen.h"
#include "services/HostBridge.h"
#include "state/GameManager.h"

namespace {
constexpr double kFrameInterval = 1.0 / 60.0;
// The game font has no Chinese; its texts borrow from this one (read only once needed).
constexpr const char* kChineseFont = "Moire-cn.otf";
} // namespace

GameApplication::~GameApplication() { engine::AudioEngine::shared().end(); }

bool GameApplication::applicationDidFinishLaunching()
{
    engine::Director& director = engine::Director::shared();
    director.setView(&sharedView());
    director.setAnimationInterval(kFrameInterval);
    director.setStatsFont("Moire.ttf");
    engine::FontCache::shared().setFallback(kChineseFont);
    loadSpriteAtlases();
    KeyRouter::install();
    // The menus start runs without knowing the driving view.
    screen::setDrivingScene(&mainSceneLayer::scene2);
    screen::setRunWatcher(&mainSceneLayer::watch);
    director.runWithScene(createFirstScene());
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    engine::Director::shared().pause();
    engine::AudioEngine::shared().pauseBackgroundMusic();
    // The engine's loop among them: nothing plays on behind the player's back.
    engine::AudioEngine::shared().pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground()
{
    engine::Director::shared().resume();
    engine::AudioEngine::shared().resumeBackgroundMusic();
    engine::AudioEngine::shared().resumeAllEffects();

    GameManager* manager = GameManager::sharedGameManager();
    manager->backFromBackground = true;
    // Coming back from the result overlay's interstitial must not bring a second advert.
    if (!manager->skipForegroundAd)
        showCBJNI();
    manager->skipForegroundAd = false;
}
