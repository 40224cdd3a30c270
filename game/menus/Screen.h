#pragma once

#include "engine/base/Geometry.h"

#include <functional>

namespace engine {
class Menu;
class MenuItem;
class Node;
class Scene;
}

// The few steps every screen of the game takes the same way.
namespace screen {

constexpr float kFadeSeconds = 0.5f;
// Screens listen for the back key only this long after they are built.
constexpr float kKeypadDelay = 1.2f;

// Replaces the running scene through black.
void fadeTo(engine::Scene* scene);
// Runs work once, seconds after node starts running; it dies with the node.
void after(engine::Node* node, float seconds, std::function<void()> work);
// A menu holding just item, with its origin at position.
engine::Menu* soloMenu(engine::MenuItem* item, engine::Vec2 position);

} // namespace screen
