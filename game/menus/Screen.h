#pragma once

#include "services/ScreenServices.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace replay {
class Replay;
}
namespace engine {
class Layer;
class Menu;
class MenuItem;
class Node;
} // namespace engine

// The few steps every screen of the game takes the same way.
namespace screen {

constexpr float kFadeSeconds = 0.5f;
// Screens listen for the back key only this long after they are built.
constexpr float kKeypadDelay = 1.2f;

using SceneFactory = engine::Scene* (*)();

// The services of this process, as the game hands them to every screen it builds.
ScreenServices services();

// A new scene holding one new layer of screen T (none when T::node() fails), at z.
template <class T>
engine::Scene* sceneOf(int z = 0, const ScreenServices& services = screen::services())
{
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = T::node(services))
        scene->addChild(layer, z);
    return scene;
}

// The scene of a new driving run of GameManager::currentLevel. The driving view registers
// its factory, so that the menus start runs without knowing the view.
void setDrivingScene(SceneFactory factory);
SceneFactory drivingScene();
// Shows a stored run played back, leaving the screen of from; registered like the above.
using RunWatcher = void (*)(engine::Layer* from, const replay::Replay& run);
void setRunWatcher(RunWatcher watcher);
void watchRun(engine::Layer* from, const replay::Replay& run);

// The host's settings screen, laid over parent (the main menu or the pause overlay). A
// host without one (the phone keeps its settings itself) registers none, and the screens
// then offer no settings button. remake builds the screen under it again, for a change of
// language; null where that cannot be done (a run in progress).
using SettingsOpener = void (*)(engine::Node* parent, SceneFactory remake);
// A screen that can not be built again (it stands over a run in progress) but can put its
// texts and pictures in a new language: the settings laid over it ask it to, and open
// again over what it returns, the screen in its new words.
class Relabelling {
public:
    virtual engine::Node* relabel() = 0;

protected:
    ~Relabelling() = default;
};
// The tag the settings screen carries among parent's children.
constexpr int kSettingsTag = 0x5e77;
void setSettingsOpener(SettingsOpener opener);
SettingsOpener settingsOpener();

// Replaces the running scene through black.
void fadeTo(engine::Scene* scene);
// Leaves a screen: the back key of keypadOwner goes off before the next screen is built.
void leave(engine::Layer* keypadOwner, SceneFactory next);
// Runs work once, seconds after node starts running; it dies with the node.
void after(engine::Node* node, float seconds, std::function<void()> work);
// A menu holding just item, with its origin at position.
engine::Menu* soloMenu(engine::MenuItem* item, engine::Vec2 position);

} // namespace screen
