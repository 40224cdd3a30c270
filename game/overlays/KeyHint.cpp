/*
 * Builds a small board of key names and decides when it may appear over a run. forLevel() is the
 * gate: it checks the wanted flag, the level's record and the levels already served, and marks the
 * level once a board exists. init() lays out the labels through build(), which ends in place(),
 * and schedules update(). From then on update() counts driving time, fades the board and removes
 * it. The flag and the level set are file-wide, so they outlast each board.
 */
#include "overlays/KeyHint.h"

#include "levels/data/LevelCount.h"
#include "overlays/mainSceneHud.h"
#include "replay/RunRecords.h"
#include "state/GameManager.h"
#include "state/KeyBindings.h"
#include "state/Language.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>
#include <bitset>
#include <string>

namespace {

constexpr engine::Color4B kShade{12, 18, 32, 190};
constexpr engine::Color3B kTitleColour{255, 206, 64};
constexpr engine::Color3B kActionColour{200, 210, 225};
constexpr engine::Color3B kInputColour{255, 255, 255};
constexpr const char* kFont = "Moire.ttf";
constexpr float kTitleSize = 12.0f;
constexpr float kTitleGap = 3.0f;
constexpr float kRowSize = 10.0f;
constexpr float kRowHeight = 13.0f;
constexpr float kPadding = 6.0f;
constexpr float kColumnGap = 6.0f;
constexpr float kGroupGap = 14.0f;
constexpr float kMargin = 8.0f;
constexpr float kMiddle = 0.45f;

// The driving keys, then the keys around a run.
constexpr std::size_t kGroupRows = 4;
// build() reads this flat table as group * 4 + row, so the order is the layout: group 1, row 2 is
// entry 6, WholeLevel.
constexpr KeyAction kShownActions[2 * kGroupRows] = {KeyAction::Accelerate, KeyAction::Brake,   KeyAction::TiltUp,
                                                     KeyAction::TiltDown,   KeyAction::Restart, KeyAction::Pause,
                                                     KeyAction::WholeLevel, KeyAction::Help};

bool g_wanted = false;
// Indexed by the level number itself, so bit 0 stays unused and the last level still fits.
std::bitset<levels::kLevelCount + 1> g_shown;

engine::Label* label(const std::string& text, float size, engine::Color3B colour)
{
    engine::Label* made = engine::Label::create(text, kFont, size);
    made->setColor(colour);
    return made;
}

} // namespace

void KeyHint::setWanted(bool wanted) { g_wanted = wanted; }

void KeyHint::forgetShown() { g_shown.reset(); }

KeyHint* KeyHint::forLevel(int level, const ScreenServices& services)
{
    // The range test stands before the bitset lookup, because operator[] with an index past the
    // end is undefined.
    if (!g_wanted || level < 1 || level > levels::kLevelCount || g_shown[static_cast<std::size_t>(level)] ||
        !services.records || services.records->last(level))
        return nullptr;
    KeyHint* hint = engine::createAutoreleased<KeyHint>(services);
    // Marked only once the board exists, so a failed creation leaves the level free for another
    // try.
    if (hint)
        g_shown[static_cast<std::size_t>(level)] = true;
    return hint;
}

bool KeyHint::init(const ScreenServices& services)
{
    game_ = services.game;
    language_ = services.language;
    return init();
}

bool KeyHint::init()
{
    // build() reads language_ and update() reads game_ without a test of their own, so neither may
    // be null; both must outlive the board.
    if (!game_ || !language_ || !engine::Node::init())
        return false;
    build();
    scheduleUpdate();
    return true;
}

void KeyHint::relabel()
{
    // build() only adds children, so the old ones have to go first. shownFor_ is left alone, and
    // build() places the board again for its new width.
    removeAllChildren(true);
    build();
}

void KeyHint::build()
{
    // Read once per build: a controller plugged in later changes the labels only at the next
    // relabel().
    const engine::Platform* platform = engine::Director::shared().platform();
    // The pad's buttons while a controller is in, the keys otherwise.
    const auto device = platform && platform->inputState().controllerConnected ? engine::InputCode::Device::Pad
                                                                               : engine::InputCode::Device::Keyboard;
    const bool cn = language_->chinese();

    // Two groups side by side, each a column of names (right-aligned) and one of inputs.
    struct Group {
        engine::Label* actions[kGroupRows];
        engine::Label* inputs[kGroupRows];
        float actionWidth = 0.0f;
        float inputsWidth = 0.0f;
    };
    Group groups[2];
    for (std::size_t g = 0; g < 2; ++g)
        for (std::size_t r = 0; r < kGroupRows; ++r) {
            const KeyAction action = kShownActions[g * kGroupRows + r];
            const KeyActionInfo& info = KeyBindings::info(action);
            Group& group = groups[g];
            group.actions[r] = label(cn ? info.chinese : info.english, kRowSize, kActionColour);
            group.inputs[r] = label(KeyBindings::current().labelsOf(action, device), kRowSize, kInputColour);
            group.actionWidth = std::max(group.actionWidth, group.actions[r]->contentSize().width);
            group.inputsWidth = std::max(group.inputsWidth, group.inputs[r]->contentSize().width);
        }
    engine::Label* title =
        label(cn ? "驾驶按键（F1 查看全部）" : "Driving keys (F1 lists them all)", kTitleSize, kTitleColour);
    float groupsWidth = kGroupGap;
    for (const Group& group : groups)
        groupsWidth += group.actionWidth + kColumnGap + group.inputsWidth;
    const float width = std::max(groupsWidth, title->contentSize().width) + 2.0f * kPadding;
    const float height = kTitleSize + kTitleGap + kRowHeight * static_cast<float>(kGroupRows) + 2.0f * kPadding;
    setContentSize({width, height});
    addChild(engine::LayerColor::create(kShade, width, height));

    title->setPosition(width / 2, height - kPadding - kTitleSize / 2);
    addChild(title);
    // When the title is wider than the groups, the spare width is split evenly. Groups of 180
    // under a title of 200 give a width of 212 and left = 6 + (212 - 12 - 180) / 2 = 16.
    float left = kPadding + (width - 2.0f * kPadding - groupsWidth) / 2;
    for (const Group& group : groups) {
        // The height is 12 + 3 + 4 * 13 + 2 * 6 = 79, so the rows centre on 51.5, 38.5, 25.5 and
        // 12.5, and the last one ends at the lower padding.
        float y = height - kPadding - kTitleSize - kTitleGap - kRowHeight / 2;
        for (std::size_t r = 0; r < kGroupRows; ++r) {
            group.actions[r]->setAnchorPoint({1.0f, 0.5f});
            group.actions[r]->setPosition(left + group.actionWidth, y);
            group.inputs[r]->setAnchorPoint({0.0f, 0.5f});
            group.inputs[r]->setPosition(left + group.actionWidth + kColumnGap, y);
            addChild(group.actions[r]);
            addChild(group.inputs[r]);
            y -= kRowHeight;
        }
        left += group.actionWidth + kColumnGap + group.inputsWidth + kGroupGap;
    }
    place();
}

void KeyHint::place()
{
    // At the right, a little below the middle: clear of the truck, which the camera keeps
    // in the left part of the screen, of the top row and of the route bar.
    const engine::Size win = engine::Director::shared().winSize();
    const engine::Size size = contentSize();
    // The lower bound of 0 keeps the left edge on the screen when the window is narrower than the
    // board and its margin.
    setPosition(std::max(0.0f, win.width - size.width - kMargin), win.height * kMiddle - size.height / 2);
}

void KeyHint::update(float dt)
{
    // A paused run is not driving: the hint waits with it, out of the overlay's way.
    setVisible(!game_->paused);
    if (game_->paused)
        return;
    shownFor_ += dt;
    // A run that ended early has its result up: the hint has nothing more to say.
    const bool ended = parent() && parent()->getChildByTag(mainSceneHud::kResultTag);
    if (shownFor_ >= kSeconds || ended) {
        unscheduleUpdate();
        // The parent may hold the last reference; this extra one, handed to the pool, keeps the
        // object alive until update() has returned.
        retain();
        autorelease();
        removeFromParent(true);
        return;
    }
    // Stays at 1 until the last second, then falls: at 5.25 s, (6 - 5.25) / 1 = 0.75 gives an
    // opacity of 191.
    const float left = std::clamp((kSeconds - shownFor_) / kFadeSeconds, 0.0f, 1.0f);
    setOpacity(static_cast<std::uint8_t>(255.0f * left));
}
