/*
 * Lays out a run's figures as rows of caption and value, with a replay button beneath them.
 * create() hands over to build(), which gives up before any set-up when the level has neither a
 * last nor a best run. addRow() moves nextRowY_ down with each row, so the order of the calls is
 * the order on the screen, and the button goes wherever the rows end.
 */
#include "overlays/RunResultBoard.h"

#include "menus/Screen.h"
#include "replay/RunRecords.h"
#include "state/GameManager.h"
#include "state/Language.h"

#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "Moire.ttf";
constexpr float kFontSize = 16.0f;
constexpr float kRowGap = 19.0f;
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kNewBest{255, 214, 64};
// Dark rims keep the figures readable over snow and sky alike.
constexpr engine::Color3B kRim{24, 32, 48};
constexpr float kRimWidth = 1.0f;

// Both tables below are filled by position, so a new word must take the same place in the struct
// and in each language.
struct Words {
    const char* time;
    const char* newBest;
    const char* best;
    const char* coins;
    const char* score;
    const char* seconds; // after a time, with its space
    const char* watchBest;
    const char* watchRun;
};
constexpr Words kEnglish{"Time", "New best!", "Best", "Coins", "Score", " s", "Watch best run", "Watch the run"};
constexpr Words kChinese{"时间", "新纪录！", "最佳", "金币", "得分", " 秒", "观看最佳", "观看回放"};

engine::Label* text(const char* words, engine::Color3B colour)
{
    engine::Label* label = engine::Label::create(words, kFont, kFontSize);
    label->setColor(colour);
    label->setOutline(kRim, kRimWidth);
    return label;
}

} // namespace

RunResultBoard* RunResultBoard::create(int level, replay::RunRecords& records, const Language& language, Watch watch)
{
    auto* board = new RunResultBoard();
    if (!board->build(level, records, language, std::move(watch))) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

void RunResultBoard::addRow(const char* caption, const char* value, engine::Color3B colour)
{
    engine::Label* left = text(caption, colour);
    left->setAnchorPoint({0.0f, 0.5f});
    left->setPosition(0.0f, nextRowY_);
    addChild(left);
    engine::Label* right = text(value, colour);
    right->setAnchorPoint({1.0f, 0.5f});
    right->setPosition(kWidth, nextRowY_);
    addChild(right);
    nextRowY_ -= kRowGap;
}

bool RunResultBoard::build(int level, replay::RunRecords& records, const Language& language, Watch watch)
{
    const replay::Replay* last = records.last(level);
    const replay::Replay* best = records.best(level);
    if (!last && !best)
        return false;
    if (!init())
        return false;
    const Words& w = language.chinese() ? kChinese : kEnglish;
    // The rows share this one buffer, and time() returns a pointer to it, so each value must be
    // used up by addRow() before the next is written.
    char value[32];
    auto time = [&](const replay::Replay& run) {
        char figure[16];
        replay::formatRunTime(run.steps(), figure, sizeof figure);
        std::snprintf(value, sizeof value, "%s%s", figure, w.seconds);
        return value;
    };
    const bool newBest = records.lastWasBest(level);
    // The last run is shown whatever its outcome, so a failed run has its time, coins and score
    // here too.
    if (last) {
        addRow(newBest ? w.newBest : w.time, time(*last), newBest ? kNewBest : kWhite);
    }
    // When the last run set the best, its own row already shows that time.
    if (best && !newBest)
        addRow(w.best, time(*best), kWhite);
    if (last) {
        std::snprintf(value, sizeof value, "%d", last->coins);
        addRow(w.coins, value, kWhite);
        std::snprintf(value, sizeof value, "%d", last->score);
        addRow(w.score, value, kWhite);
    }
    const replay::Replay* shown = best ? best : last;
    engine::Label* caption = text(best ? w.watchBest : w.watchRun, GameManager::getMenuFontColor());
    caption->setOutline({255, 255, 255}, kRimWidth);
    // The button keeps its own copy of the run, so a tap does not depend on what the records hold
    // by then.
    const replay::Replay copy = *shown;
    auto* button = engine::MenuItemLabel::create(caption, [watch, copy](engine::MenuItem*) { watch(copy); });
    button->setAnchorPoint({0.0f, 0.5f});
    // Time, Best, Coins and Score stand at 0, -19, -38 and -57, which leaves nextRowY_ at -76 and
    // puts the button at -80.
    addChild(screen::soloMenu(button, {0.0f, nextRowY_ - 4.0f}));
    return true;
}
