#pragma once

#include "engine/base/Color.h"
#include "engine/ui/MenuItem.h"

#include <string>

namespace engine {
class Label;
class MenuItemSprite;
} // namespace engine

// The pieces the settings screens are drawn with, from the game's own art and font.
namespace settingsWidgets {

constexpr engine::Color3B kText{255, 255, 255};
constexpr engine::Color3B kDim{200, 214, 230};
constexpr engine::Color3B kWarning{255, 170, 60};
// The settings' menus are asked before the blocker, and it before anything below.
constexpr int kMenuPriority = -300;
constexpr int kBlockerPriority = -299;

engine::Label* label(const std::string& text, float size, engine::Color3B color = kText);
// A glass board of the given width with a line of text on it; brighter while pressed.
engine::MenuItemSprite* board(float width, const std::string& text, engine::MenuItem::Callback action);
// Changes the text a board() carries, pressed or not.
void setBoardText(engine::MenuItem* board, const std::string& text);
// The shop's yellow arrow, pointing left or right, at the settings' size.
engine::MenuItem* arrow(bool right, engine::MenuItem::Callback action);

} // namespace settingsWidgets
