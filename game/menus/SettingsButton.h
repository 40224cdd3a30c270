#pragma once

#include "menus/Screen.h"

namespace engine {
class Node;
}
class Language;

// The button in the top right corner that opens the host's settings over screen; none when
// the host has no settings screen.
namespace settingsButton {

// The tag of the button's menu.
constexpr int kTag = 0x5e78;

void addTo(engine::Node* screen, int z, screen::SceneFactory remake, const Language& language);

} // namespace settingsButton
