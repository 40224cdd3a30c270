/*
 * Builds the page of remappable actions and runs the capture of a new input for one of them. A
 * board's click enters startCapture(), which makes the page the dispatcher's key handler;
 * keyPressed() then binds or clears, and stopCapturing() hands the keys back through KeyRouter.
 * Changes go straight into KeyBindings::current(), and keep() passes them to the settings and
 * redraws the boards. capturing_ holds the action's number while waiting and -1 otherwise.
 */
#include "KeysPage.h"

#include "LiveSettings.h"
#include "SettingsTexts.h"
#include "SettingsWidgets.h"

#include "app/KeyRouter.h"
#include "state/Language.h"

#include "engine/input/KeyNames.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr float kCaptionSize = 11.0f;
constexpr float kPromptSize = 11.0f;
constexpr float kBoardWidth = 104.0f;
constexpr float kTopRowY = 262.0f;
constexpr float kRowStep = 22.0f;
// With two columns there is room for 18 remappable actions; more need a third entry in both arrays
// below.
constexpr int kRowsPerColumn = 9;
// The columns: caption's right edge and the board's centre, from the middle of the screen.
constexpr float kCaptionRight[2] = {-130.0f, 106.0f};
constexpr float kBoardCentre[2] = {-70.0f, 172.0f};
constexpr std::size_t kLabelsShown = 2;

const char* nameOf(KeyAction action)
{
    const KeyActionInfo& info = KeyBindings::info(action);
    return Language().chinese() ? info.chinese : info.english;
}

// What a board shows: the first inputs by the names players know, keys before pad buttons
// (a keyboard is what most here use), "…" for more.
std::string inputsText(KeyAction action)
{
    const auto inputs = KeyBindings::current().inputsOf(action);
    if (inputs.empty())
        return "-";
    std::vector<engine::InputCode> ordered(inputs.begin(), inputs.end());
    // Stable, so keys keep their own order and so do pad buttons: pad, key, key shows as both keys
    // and then the ellipsis.
    std::stable_partition(ordered.begin(), ordered.end(), [](engine::InputCode c) { return c.isKey(); });
    std::string text;
    for (std::size_t i = 0; i < ordered.size() && i < kLabelsShown; ++i)
        text += (i ? ", " : "") + engine::inputLabel(ordered[i]);
    if (ordered.size() > kLabelsShown)
        text += " …";
    return text;
}

} // namespace

KeysPage* KeysPage::create(LiveSettings& settings, std::function<void()> back)
{
    auto* page = new KeysPage(settings, std::move(back));
    // Not yet autoreleased at this point, so a failed page is deleted by hand.
    if (!page->init() || !page->build()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

KeysPage::~KeysPage() = default;

bool KeysPage::build()
{
    const engine::Size win = engine::Director::shared().winSize();
    const float middle = win.width / 2;
    int row = 0;
    for (int a = 0; a < KeyBindings::kActionCount; ++a) {
        const auto action = static_cast<KeyAction>(a);
        if (!KeyBindings::info(action).remappable)
            continue;
        // The tenth action shown has row 9: column 1, offset 0, so it starts again at the top.
        const int column = row / kRowsPerColumn;
        const float y = kTopRowY - kRowStep * static_cast<float>(row % kRowsPerColumn);
        ++row;
        engine::Label* caption = settingsWidgets::label(nameOf(action), kCaptionSize);
        caption->setAnchorPoint({1.0f, 0.5f});
        caption->setPosition(middle + kCaptionRight[column], y);
        addChild(caption);
        engine::MenuItem* board = settingsWidgets::board(kBoardWidth, inputsText(action),
                                                         [this, action](engine::MenuItem*) { startCapture(action); });
        // Filed by action number and not by row; the slots of actions left out stay null, and
        // refresh() skips them.
        boards_[static_cast<std::size_t>(a)] = board;
        engine::Menu* menu = engine::Menu::create({board});
        menu->setHandlerPriority(settingsWidgets::kMenuPriority);
        menu->setPosition(middle + kBoardCentre[column], y);
        addChild(menu);
        menus_.push_back(menu);
    }
    prompt_ = settingsWidgets::label("", kPromptSize, settingsWidgets::kDim);
    prompt_->setPosition(middle, kTopRowY - kRowStep * kRowsPerColumn - 2.0f);
    addChild(prompt_);
    warning_ = settingsWidgets::label("", kPromptSize, settingsWidgets::kWarning);
    warning_->setPosition(middle, prompt_->position().y - 16.0f);
    addChild(warning_);

    engine::MenuItem* reset = settingsWidgets::board(150.0f, settingsTexts::text(SettingsText::ResetKeys),
                                                     [this](engine::MenuItem*) { resetAll(); });
    engine::MenuItem* back =
        settingsWidgets::board(120.0f, settingsTexts::text(SettingsText::Back), [this](engine::MenuItem*) { back_(); });
    engine::Menu* buttons = engine::Menu::create({reset, back});
    buttons->alignItemsHorizontally(16.0f);
    buttons->setHandlerPriority(settingsWidgets::kMenuPriority);
    buttons->setPosition(middle, 26.0f);
    addChild(buttons);
    // Also in menus_, so that setMenusEnabled() reaches the whole page.
    menus_.push_back(buttons);
    return true;
}

void KeysPage::setMenusEnabled(bool on)
{
    for (engine::Menu* menu : menus_)
        menu->setEnabled(on);
}

void KeysPage::startCapture(KeyAction action)
{
    capturing_ = static_cast<int>(action);
    char text[160];
    std::snprintf(text, sizeof text, settingsTexts::text(SettingsText::PressKeyFor), nameOf(action));
    prompt_->setString(std::string(text) + "    " + settingsTexts::text(SettingsText::ClearHint));
    // A warning belongs to the previous binding, so a new wait starts without it.
    warning_->setString("");
    // Until it comes, a key is a key, not a move of the focus or a press of a board.
    engine::Director::shared().touchDispatcher().setKeyPressHandler(this);
}

void KeysPage::keyPressed(const engine::KeyPress& press)
{
    // The keyboard's back keys give up through the host's back key; they are never bound.
    const bool backKey = press.input.isKey() && KeyBindings::defaults().matches(KeyAction::Back, press.input);
    // Repeats are dropped so that a key still held from pressing the board does not bind itself.
    if (!capturing() || press.repeat || backKey)
        return;
    // Delete is taken as the clear command here, so this page can not bind it to an action.
    if (press.input.isKey() && press.input.asKey() == engine::Key::Delete)
        clearCaptured();
    else
        bindCaptured(press.input);
}

// Loops over a copy of the inputs, since unbind() changes the bindings they come from.
void KeysPage::bindCaptured(engine::InputCode input)
{
    // Taken now, as stopCapturing() sets capturing_ back to -1.
    const auto action = static_cast<KeyAction>(capturing_);
    KeyBindings& bindings = KeyBindings::current();
    // The new input takes the place of the action's others of its kind (keys or pad buttons).
    for (const engine::InputCode old :
         std::vector<engine::InputCode>(bindings.inputsOf(action).begin(), bindings.inputsOf(action).end()))
        if (old.isKey() == input.isKey())
            bindings.unbind(action, old);
    bindings.bind(action, input);
    std::array<KeyAction, KeyBindings::kActionCount> found{};
    const auto others = bindings.conflicts(action, input, found);
    // Ends the wait before the warning is written. Only the prompt is emptied here, so the warning
    // stays up until the next capture or a reset.
    stopCapturing();
    if (!others.empty()) {
        std::string names;
        for (const KeyAction other : others)
            names += (names.empty() ? "" : ", ") + std::string(nameOf(other));
        char text[200];
        std::snprintf(text, sizeof text, settingsTexts::text(SettingsText::AlsoUsedBy),
                      engine::inputLabel(input).c_str(), names.c_str());
        warning_->setString(text);
    }
    keep();
}

void KeysPage::clearCaptured()
{
    KeyBindings::current().clear(static_cast<KeyAction>(capturing_));
    stopCapturing();
    keep();
}

void KeysPage::resetAll()
{
    // A pending wait is given up first, or the next key would be bound over the fresh defaults.
    cancelCapture();
    KeyBindings::current().resetToDefaults();
    warning_->setString("");
    keep();
}

bool KeysPage::cancelCapture()
{
    if (!capturing())
        return false;
    stopCapturing();
    return true;
}

void KeysPage::stopCapturing()
{
    capturing_ = -1;
    prompt_->setString("");
    // Needed after each capture: without it key presses would keep coming to this page.
    KeyRouter::install();
}

void KeysPage::keep()
{
    // setKeys() only edits the store; LiveSettings::save() is what keeps the change.
    settings_.setKeys(KeyBindings::current());
    refresh();
}

void KeysPage::refresh()
{
    for (int a = 0; a < KeyBindings::kActionCount; ++a)
        if (engine::MenuItem* board = boards_[static_cast<std::size_t>(a)])
            settingsWidgets::setBoardText(board, inputsText(static_cast<KeyAction>(a)));
}

void KeysPage::onExit()
{
    // The dispatcher was given a plain pointer to this page, so the wait must end before the page
    // leaves the scene.
    if (capturing())
        stopCapturing();
    engine::Node::onExit();
}
