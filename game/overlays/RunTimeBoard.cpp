/*
 * Shows a level's last and best times as single lines with a replay button beneath, reading the
 * shared run records. create() deletes the board and returns null when build() finds no run.
 * build() carries y down from line to line, so a line left out closes the gap.
 */
#include "overlays/RunTimeBoard.h"

#include "menus/Screen.h"
#include "replay/RunRecords.h"
#include "state/GameManager.h"

#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "Moire.ttf";
constexpr float kFontSize = 16.0f;
constexpr float kLineGap = 20.0f;
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kNewBest{255, 214, 64};

engine::Label* line(const char* caption, std::uint32_t steps, engine::Color3B colour, float y)
{
    char time[16];
    replay::formatRunTime(steps, time, sizeof time);
    // Room to spare: "New best!", a time of at most 15 characters and the unit need 28 bytes with
    // the final zero.
    char text[48];
    std::snprintf(text, sizeof text, "%s %s s", caption, time);
    engine::Label* label = engine::Label::create(text, kFont, kFontSize);
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(0.0f, y);
    label->setColor(colour);
    return label;
}

} // namespace

RunTimeBoard* RunTimeBoard::create(int level, Watch watch)
{
    auto* board = new RunTimeBoard();
    if (!board->build(level, std::move(watch))) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool RunTimeBoard::build(int level, Watch watch)
{
    replay::RunRecords& records = replay::RunRecords::shared();
    const replay::Replay* last = records.last(level);
    const replay::Replay* best = records.best(level);
    if (!last && !best)
        return false;
    if (!init())
        return false;
    float y = 0.0f;
    const bool newBest = records.lastWasBest(level);
    // Only a passed run gets a time line. After a failure with no best on record the board is just
    // the button, at -4.
    if (last && last->outcome == replay::Outcome::Pass) {
        addChild(line(newBest ? "New best!" : "Time", last->steps(), newBest ? kNewBest : kWhite, y));
        y -= kLineGap;
    }
    if (best && !newBest) {
        addChild(line("Best", best->steps(), kWhite, y));
        y -= kLineGap;
    }
    const replay::Replay* shown = best ? best : last;
    engine::Label* caption = engine::Label::create(best ? "Watch best run" : "Watch the run", kFont, kFontSize);
    caption->setColor(GameManager::getMenuFontColor());
    // Copied into the callback, so the button does not depend on the records' storage after
    // build() returns.
    const replay::Replay copy = *shown;
    auto* button = engine::MenuItemLabel::create(caption, [watch, copy](engine::MenuItem*) { watch(copy); });
    button->setAnchorPoint({0.0f, 0.5f});
    // With both lines, at 0 and -20, y ends at -40 and the button stands at -44.
    addChild(screen::soloMenu(button, {0.0f, y - 4.0f}));
    return true;
}
