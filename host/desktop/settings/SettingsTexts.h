#pragma once

// The words of the settings screen, in English and Chinese.
// clang-format off
enum class SettingsText {
    Title, Music, Sound, Fullscreen, Language, Steering, Keys, Back, Off, On, SystemLanguage,
    SteerAsk, SteerMouse, SteerButtons, HintAsk, HintMouse, HintButtons, KeysTitle, PressKeyFor, ClearHint,
    AlsoUsedBy, ResetKeys, NotSaved, Count
};
// clang-format on

namespace settingsTexts {

// In the language the game shows now.
const char* text(SettingsText id);
// The game's font: it borrows the Chinese characters it lacks from its companion.
constexpr const char* kFont = "Moire.ttf";

} // namespace settingsTexts
