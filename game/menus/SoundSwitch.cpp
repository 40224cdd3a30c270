/*
 * Builds the two-state sound switch and carries its state over to the audio engine. The engine's
 * music volume is the only record of on or off: apply() writes it, and create() reads it back to
 * choose the picture a new switch starts with.
 */
#include "menus/SoundSwitch.h"

#include "menus/ZoomButton.h"

#include "engine/audio/AudioEngine.h"
#include "engine/ui/MenuItemToggle.h"

namespace soundSwitch {

namespace {
constexpr int kOnState = 0;
constexpr int kOffState = 1;
float g_onMusic = 1.0f;
float g_onEffects = 1.0f;
} // namespace

// Only stores the levels; they are heard from the next apply() with the switch on.
void setOnVolumes(float music, float effects)
{
    g_onMusic = music;
    g_onEffects = effects;
}

engine::MenuItemToggle* create(const engine::AudioEngine& audio, engine::MenuItem::Callback stateAction,
                               engine::MenuItem::Callback tapped)
{
    ZoomButton* on = ZoomButton::itemFromNormalImage4("main_voice.png", nullptr, stateAction);
    ZoomButton* off = ZoomButton::itemFromNormalImage4("main_soundoff.png", nullptr, stateAction);
    auto* toggle = engine::MenuItemToggle::create({on, off}, std::move(tapped));
    // The exact comparison works because apply() writes a plain 0 for off.
    if (audio.backgroundMusicVolume() == 0.0f)
        toggle->setSelectedIndex(kOffState);
    return toggle;
}

void apply(engine::AudioEngine& audio, engine::MenuItem* sender)
{
    // The cast is unchecked: sender has to be the toggle itself, not one of its two state buttons.
    const bool on = static_cast<engine::MenuItemToggle*>(sender)->selectedIndex() == kOnState;
    audio.setEffectsVolume(on ? g_onEffects : 0.0f);
    audio.setBackgroundMusicVolume(on ? g_onMusic : 0.0f);
}

float offWidth(const engine::MenuItemToggle* toggle)
{
    const auto& states = toggle->subItems();
    return states.size() > kOffState ? states[kOffState]->contentSize().width : 0.0f;
}

} // namespace soundSwitch
