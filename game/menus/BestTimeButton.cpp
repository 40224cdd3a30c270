/*
 * Builds a one-item menu showing a level's best time, which replays that run when tapped.
 */
#include "menus/BestTimeButton.h"

#include "menus/Screen.h"
#include "replay/RunRecords.h"

#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"

#include <cstdio>

namespace {

constexpr float kFontSize = 12.0f;
constexpr engine::Color3B kTimeColour{255, 255, 255};

} // namespace

engine::Menu* bestTimeButton(int level, engine::Vec2 at, engine::Layer* screen, replay::RunRecords& records)
{
    const replay::Replay* best = records.best(level);
    if (!best)
        return nullptr;
    char time[16];
    replay::formatRunTime(best->steps(), time, sizeof time);
    char text[24];
    // At most 15 characters of time plus the two-character suffix and the terminator need 18 of
    // the 24 bytes.
    std::snprintf(text, sizeof text, "%s s", time);
    engine::Label* label = engine::Label::create(text, "Moire.ttf", kFontSize);
    label->setColor(kTimeColour);
    // Asks for the best run again at the tap rather than keeping the earlier pointer. Records is
    // captured by reference, so it has to outlive the button.
    auto* item = engine::MenuItemLabel::create(label, [level, screen, &records](engine::MenuItem*) {
        if (const replay::Replay* run = records.best(level))
            screen::watchRun(screen, *run);
    });
    return screen::soloMenu(item, at);
}
