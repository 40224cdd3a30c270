#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {
class AudioEngine;
class MenuItemToggle;
} // namespace engine

// The sound switch of the main menu and the pause overlay: "main_voice.png" (on, state 0)
// and "main_soundoff.png" (off, state 1), showing off when the music is silent. The volumes
// are the audio engine's own for the rest of the process; nothing is saved.
namespace soundSwitch {

// stateAction is the two states' own action; tapped is the switch's.
engine::MenuItemToggle* create(const engine::AudioEngine& audio, engine::MenuItem::Callback stateAction,
                               engine::MenuItem::Callback tapped);
// Sets effects and music to the state the switch shows now: off silences both, on plays
// them at the volumes below.
void apply(engine::AudioEngine& audio, engine::MenuItem* sender);
// The volumes "on" means, 0..1: full unless the host keeps the player's own (the desktop's
// settings).
void setOnVolumes(float music, float effects);
// The screens place the switch by the width of its off state.
float offWidth(const engine::MenuItemToggle* toggle);

} // namespace soundSwitch
