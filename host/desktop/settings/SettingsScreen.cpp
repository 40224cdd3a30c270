/*
 * Builds the settings overlay out of rows that read and write the live settings directly, so no
 * row keeps a copy of its value and a refresh simply asks for each text again. Opening switches
 * off the menus below and pauses the parent; closing saves, undoes both and removes the screen. A
 * change of language closes this screen, has the one below rebuilt or relabelled where it can be,
 * and opens a fresh one over it. The settings have to be installed first, since init fails without
 * them.
 */
#include "SettingsScreen.h"

#include "KeysPage.h"
#include "LiveSettings.h"
#include "SettingsTexts.h"
#include "SettingsWidgets.h"

#include "overlays/HostNotice.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TouchBlocker.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

using settingsWidgets::label;
constexpr engine::Color4B kShade{12, 24, 44, 228};
constexpr int kZ = 1000;
constexpr float kTitleSize = 22.0f;
constexpr float kCaptionSize = 14.0f;
constexpr float kHintSize = 10.0f;
constexpr float kValueWidth = 150.0f;
constexpr float kArrowGap = 92.0f;
constexpr float kValueX = 90.0f; // from the middle of the screen
constexpr float kCaptionX = -20.0f;
constexpr float kFirstRowY = 250.0f;
constexpr float kRowStep = 34.0f;
constexpr int kVolumeStep = 10;

LiveSettings* g_settings = nullptr;

// A tap on the language row walks this order and wraps at both ends.
constexpr std::array<const char*, 3> kLanguageCodes{"", "en", "zh"};
constexpr std::array<SteeringChoice, 3> kSteerings{SteeringChoice::Ask, SteeringChoice::Mouse, SteeringChoice::Buttons};

// A value that is not in the list counts as the first entry, so stepping on from it still gives a
// valid index.
template <class T, std::size_t N>
std::size_t indexOf(const std::array<T, N>& all, const T& value)
{
    const auto it = std::find(all.begin(), all.end(), value);
    return it == all.end() ? 0 : static_cast<std::size_t>(it - all.begin());
}

// Wraps in both directions. N is added to the step before the cast so that a step of -1 does not
// go below zero: with N = 3, index 0 and step -1 give (0 + 3 + 2) % 3 = 2, and index 2 and step 1
// give (2 + 3 + 4) % 3 = 0.
template <std::size_t N>
std::size_t stepped(std::size_t index, int step)
{
    return (index + N + static_cast<std::size_t>(step + static_cast<int>(N))) % N;
}

std::string volumeText(int percent)
{
    if (percent == 0)
        return settingsTexts::text(SettingsText::Off);
    return std::to_string(percent) + "%";
}

// The names of the languages are not translated, so each stays readable to its speakers whatever
// language is on.
std::string languageText(const std::string& code)
{
    if (code == "en")
        return "English";
    if (code == "zh")
        return "中文";
    return settingsTexts::text(SettingsText::SystemLanguage);
}

// Ask leaves the switch for the last return, so there is a result on every path without a default
// label.
SettingsText steeringText(SteeringChoice choice)
{
    switch (choice) {
    case SteeringChoice::Mouse:
        return SettingsText::SteerMouse;
    case SteeringChoice::Buttons:
        return SettingsText::SteerButtons;
    case SteeringChoice::Ask:
        break;
    }
    return SettingsText::SteerAsk;
}

SettingsText steeringHint(SteeringChoice choice)
{
    switch (choice) {
    case SteeringChoice::Mouse:
        return SettingsText::HintMouse;
    case SteeringChoice::Buttons:
        return SettingsText::HintButtons;
    case SteeringChoice::Ask:
        break;
    }
    return SettingsText::HintAsk;
}

} // namespace

// Only the pointer is kept, so the settings must outlive any screen opened on them.
void SettingsScreen::install(LiveSettings* settings)
{
    g_settings = settings;
    screen::setSettingsOpener(settings ? &SettingsScreen::open : nullptr);
}

void SettingsScreen::open(engine::Node* parent, screen::SceneFactory remake)
{
    // The tag allows one settings screen per parent; a second call does nothing.
    if (!parent || parent->getChildByTag(kTag))
        return;
    SettingsScreen* screen = node();
    if (!screen)
        return;
    screen->remake_ = remake;
    // This has to come before addChild: afterwards the walk would also reach this screen's own
    // menus and switch them off.
    screen->switchOffBelow(parent);
    // The screen below waits, its timers too: one that would give it the back key again
    // (a screen takes it a moment after it opens) fires only once the settings are closed.
    if (!parent->isSchedulerAndActionsPaused()) {
        parent->pauseSchedulerAndActions();
        // Set only here, so a parent that was already paused stays paused after close().
        screen->pausedBelow_ = parent;
    }
    parent->addChild(screen, kZ, kTag);
}

SettingsScreen* SettingsScreen::node() { return engine::createAutoreleased<SettingsScreen>(); }

bool SettingsScreen::init()
{
    if (!g_settings || !initWithColor(kShade))
        return false;
    settings_ = g_settings;
    addChild(engine::TouchBlocker::create(settingsWidgets::kBlockerPriority));
    build();
    setKeypadEnabled(true);
    return true;
}

void SettingsScreen::build()
{
    const engine::Size win = engine::Director::shared().winSize();
    const float middle = win.width / 2;
    title_ = label(settingsTexts::text(SettingsText::Title), kTitleSize);
    title_->setPosition(middle, win.height - 28.0f);
    addChild(title_);

    mainPage_ = engine::Node::create();
    addChild(mainPage_);
    // The row callbacks outlive this function. Capturing s by reference is still valid, because s
    // names the LiveSettings object itself and not a local copy.
    LiveSettings& s = *settings_;
    float y = kFirstRowY;
    // Volumes stop at the ends instead of wrapping: 95 and a step up make 105, held to 100.
    addRow(
        y, settingsTexts::text(SettingsText::Music), [&s] { return volumeText(s.settings().musicVolume); },
        [&s](int step) { s.setMusicVolume(std::clamp(s.settings().musicVolume + step * kVolumeStep, 0, 100)); });
    // Each row lowers y as it passes it, giving 250, 216, 182, 148 and 114; the hint then goes 24
    // below the last, at 90.
    addRow(
        y -= kRowStep, settingsTexts::text(SettingsText::Sound), [&s] { return volumeText(s.settings().soundVolume); },
        [&s](int step) { s.setSoundVolume(std::clamp(s.settings().soundVolume + step * kVolumeStep, 0, 100)); });
    // The direction is ignored: with two states, either arrow is a toggle.
    addRow(
        y -= kRowStep, settingsTexts::text(SettingsText::Fullscreen),
        [&s] {
            return std::string(settingsTexts::text(s.settings().fullscreen ? SettingsText::On : SettingsText::Off));
        },
        [&s](int) { s.setFullscreen(!s.settings().fullscreen); });
    addRow(
        y -= kRowStep, settingsTexts::text(SettingsText::Language),
        [&s] { return languageText(s.settings().language); }, [this](int step) { changeLanguage(step); });
    addRow(
        y -= kRowStep, settingsTexts::text(SettingsText::Steering),
        [&s] { return std::string(settingsTexts::text(steeringText(s.settings().steering))); },
        [&s](int step) {
            s.setSteering(kSteerings[stepped<kSteerings.size()>(indexOf(kSteerings, s.settings().steering), step)]);
        });
    hint_ = engine::Label::create("", settingsTexts::kFont, kHintSize, {win.width - 40.0f, 26.0f},
                                  engine::TextAlignment::Center);
    hint_->setColor(settingsWidgets::kDim);
    hint_->setPosition(middle, y - 24.0f);
    mainPage_->addChild(hint_);

    engine::MenuItem* keys = settingsWidgets::board(150.0f, settingsTexts::text(SettingsText::Keys),
                                                    [this](engine::MenuItem*) { showKeys(true); });
    engine::MenuItem* back =
        settingsWidgets::board(120.0f, settingsTexts::text(SettingsText::Back), [this](engine::MenuItem*) { close(); });
    addMenu(mainPage_, {keys}, {middle, 60.0f});
    addMenu(mainPage_, {back}, {middle, 26.0f});
    rows_.front().value->preferFocus();
    // The hint was created empty and gets its first text here.
    refresh();
}

// The value board and the right arrow both step forward, the left arrow back. Any step refreshes
// all rows and the hint, not just its own row. The text function is called once for the new board
// before it is moved into the row.
void SettingsScreen::addRow(float y, const char* caption, std::function<std::string()> text,
                            std::function<void(int)> step)
{
    const float middle = engine::Director::shared().winSize().width / 2;
    engine::Label* name = label(caption, kCaptionSize);
    // Anchored at the right edge, so captions of different lengths end in the same column.
    name->setAnchorPoint({1.0f, 0.5f});
    name->setPosition(middle + kCaptionX, y);
    mainPage_->addChild(name);

    auto change = [this, step](int by) {
        step(by);
        refresh();
    };
    engine::MenuItem* less = settingsWidgets::arrow(false, [change](engine::MenuItem*) { change(-1); });
    engine::MenuItem* value = settingsWidgets::board(kValueWidth, text(), [change](engine::MenuItem*) { change(1); });
    engine::MenuItem* more = settingsWidgets::arrow(true, [change](engine::MenuItem*) { change(1); });
    less->setPosition({-kArrowGap, 0.0f});
    more->setPosition({kArrowGap, 0.0f});
    addMenu(mainPage_, {less, value, more}, {middle + kValueX, y});
    rows_.push_back({value, std::move(text)});
}

engine::Menu* SettingsScreen::addMenu(engine::Node* parent, std::vector<engine::MenuItem*> items, engine::Vec2 at)
{
    std::erase(items, nullptr);
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setHandlerPriority(settingsWidgets::kMenuPriority);
    menu->setPosition(at);
    parent->addChild(menu);
    // Listed so that showKeys can switch off the main page's menus together.
    mainMenus_.push_back(menu);
    return menu;
}

void SettingsScreen::refresh()
{
    for (const Row& row : rows_)
        settingsWidgets::setBoardText(row.value, row.text());
    if (hint_)
        hint_->setString(settingsTexts::text(steeringHint(settings_->settings().steering)));
}

void SettingsScreen::changeLanguage(int step)
{
    const std::string& now = settings_->settings().language;
    std::size_t index = 0;
    while (index < kLanguageCodes.size() && now != kLanguageCodes[index])
        ++index;
    // An unknown code ends the loop at 3, and 3 % 3 turns that into the first entry. From "en" at
    // index 1, a step of 1 gives "zh".
    settings_->setLanguage(kLanguageCodes[stepped<kLanguageCodes.size()>(index % kLanguageCodes.size(), step)]);
    // Every text and picture changes: the screens are built again, after this tap is over.
    engine::Node* parent = this->parent();
    // Parent and remake are taken beforehand, since the callback closes this screen first and a
    // removed node has no parent to ask.
    const screen::SceneFactory remake = remake_;
    screen::after(this, 0.0f, [this, parent, remake] {
        // close() removes the screen from its parent, which may drop the last reference. This one
        // keeps it alive until the callback is done, and autorelease gives it back later.
        retain();
        autorelease();
        // Closing comes before opening again, because open() refuses a parent that still holds a
        // child with the settings tag.
        close();
        if (!remake) {
            auto* relabelling = dynamic_cast<screen::Relabelling*>(parent);
            open(relabelling ? relabelling->relabel() : parent, nullptr);
            return;
        }
        engine::Scene* scene = remake();
        engine::Director::shared().replaceScene(scene);
        // The new screen is laid over the first child of the rebuilt scene; a scene without
        // children gets none.
        if (!scene->children().empty())
            open(scene->children().front(), remake);
    });
}

void SettingsScreen::switchOffBelow(engine::Node* parent)
{
    // The nearest screen-sized owner: the layer the screen is laid over and all it holds.
    std::vector<engine::Node*> pending{parent};
    while (!pending.empty()) {
        engine::Node* n = pending.back();
        pending.pop_back();
        // Only menus that are on now are recorded, so one that was already off is not switched on
        // by restoreBelow.
        if (auto* menu = dynamic_cast<engine::Menu*>(n); menu && menu->isEnabled()) {
            menu->setEnabled(false);
            // Keeps the pointer valid should the menu be removed meanwhile; restoreBelow releases
            // it.
            menu->retain();
            switchedOff_.push_back(menu);
        }
        for (engine::Node* child : n->children())
            pending.push_back(child);
    }
}

// Both close() and onExit() call this. Emptying the list makes a second call do nothing, so no
// menu is released twice.
void SettingsScreen::restoreBelow()
{
    for (engine::Menu* menu : switchedOff_) {
        menu->setEnabled(true);
        menu->release();
    }
    switchedOff_.clear();
}

// Covers a screen that goes away without close(), for example together with its scene: the
// retained menus are still given back.
void SettingsScreen::onExit()
{
    restoreBelow();
    engine::LayerColor::onExit();
}

void SettingsScreen::showKeys(bool shown)
{
    // The page is made when first shown and then only hidden. If it can not be made, the main page
    // stays as it was.
    if (shown && !keysPage_) {
        keysPage_ = KeysPage::create(*settings_, [this] { showKeys(false); });
        if (!keysPage_)
            return;
        addChild(keysPage_);
    }
    if (keysPage_) {
        keysPage_->setVisible(shown);
        keysPage_->setMenusEnabled(shown);
        if (!shown)
            keysPage_->cancelCapture();
    }
    mainPage_->setVisible(!shown);
    for (engine::Menu* menu : mainMenus_)
        menu->setEnabled(!shown);
    // The title belongs to the screen and not to the main page, so it stays visible and only
    // changes its words.
    title_->setString(settingsTexts::text(shown ? SettingsText::KeysTitle : SettingsText::Title));
    if (!shown)
        rows_.back().value->preferFocus();
}

// The back key undoes one level at a time: a key capture in progress, then the keys page, then the
// whole screen.
void SettingsScreen::keyBackClicked()
{
    if (keysPage_ && keysPage_->isVisible()) {
        if (!keysPage_->cancelCapture())
            showKeys(false);
        return;
    }
    close();
}

void SettingsScreen::close()
{
    // A failed save is told to the player but does not keep the screen open.
    if (!settings_->save()) {
        char text[512];
        // The translated text serves as the format, so it needs exactly one %s in each language. A
        // long reason is cut to fit the 512 bytes.
        std::snprintf(text, sizeof text, settingsTexts::text(SettingsText::NotSaved), settings_->saveProblem().c_str());
        HostNotice::show(text);
    }
    setKeypadEnabled(false);
    restoreBelow();
    if (pausedBelow_)
        pausedBelow_->resumeSchedulerAndActions();
    pausedBelow_ = nullptr;
    // This stays last, as it may destroy the screen and no member can be touched after it.
    removeFromParent(true);
}
