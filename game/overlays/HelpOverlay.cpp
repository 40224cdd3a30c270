/*
 * Lays a shaded list of actions and their current inputs over the running scene. toggle finds an
 * open overlay by its tag and closes it, or adds a new one; init fills the two columns. Entering
 * the scene starts claiming touches and hides the focus ring, leaving it stops the claiming, and
 * close puts the ring back if it was showing before.
 */
#include "overlays/HelpOverlay.h"

#include "state/KeyBindings.h"
#include "state/Language.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusRing.h"

#include <limits>
#include <string>

namespace {

constexpr engine::Color4B kShade{12, 18, 32, 225};
constexpr engine::Color3B kActionColour{255, 206, 64};
constexpr engine::Color3B kInputColour{235, 240, 250};
constexpr const char* kFont = "Moire.ttf";
constexpr float kTitleSize = 16.0f;
constexpr float kActionSize = 11.0f;
constexpr float kInputSize = 10.0f;
constexpr float kRowHeight = 25.0f;
constexpr float kMargin = 0.04f;
// Over every overlay and dialog, under the host's own notices.
constexpr int kZ = 9000;

// Anchored at its top left corner, so a column can be laid out downwards from its left edge and
// top.
engine::Label* leftLabel(const std::string& text, float size, engine::Color3B colour, engine::Vec2 at)
{
    engine::Label* label = engine::Label::create(text, kFont, size);
    label->setAnchorPoint({0.0f, 1.0f});
    label->setColor(colour);
    label->setPosition(at);
    return label;
}

} // namespace

HelpOverlay* HelpOverlay::node(const ScreenServices& services)
{
    return engine::createAutoreleased<HelpOverlay>(services);
}

// The language has to be set before init(), which fails without one.
bool HelpOverlay::init(const ScreenServices& services)
{
    language_ = services.language;
    return init();
}

// Gives null when no scene runs or when the node with this tag is of another type.
HelpOverlay* HelpOverlay::shown()
{
    engine::Scene* scene = engine::Director::shared().runningScene();
    return scene ? dynamic_cast<HelpOverlay*>(scene->getChildByTag(kTag)) : nullptr;
}

void HelpOverlay::toggle(const ScreenServices& services)
{
    if (HelpOverlay* open = shown()) {
        open->close();
        return;
    }
    if (engine::Scene* scene = engine::Director::shared().runningScene())
        scene->addChild(node(services), kZ, kTag);
}

bool HelpOverlay::init()
{
    if (!language_ || !initWithColor(kShade))
        return false;
    const engine::Size win = engine::Director::shared().winSize();
    const bool cn = language_->chinese();
    engine::Label* title = engine::Label::create(cn ? "按键与手柄" : "Keys and pad buttons", kFont, kTitleSize);
    title->setColor(kActionColour);
    title->setPosition(win.width / 2, win.height * (1.0f - kMargin) - kTitleSize / 2);
    addChild(title);
    const float top = win.height * (1.0f - kMargin) - kTitleSize - 8.0f;
    const float columnWidth = win.width * (0.5f - kMargin);
    addColumn(win.width * kMargin, top, columnWidth, false);
    addColumn(win.width * 0.5f + win.width * kMargin * 0.5f, top, columnWidth, true);
    setKeypadEnabled(true);
    return true;
}

// Each call walks the whole action list and keeps the rows whose place matches the driving flag. y
// moves only for a kept row, so skipped actions leave no gap.
void HelpOverlay::addColumn(float left, float top, float width, bool driving)
{
    (void)width;
    const bool cn = language_->chinese();
    float y = top;
    for (int a = 0; a < KeyBindings::kActionCount; ++a) {
        const auto action = static_cast<KeyAction>(a);
        const KeyActionInfo& info = KeyBindings::info(action);
        if ((info.place == ActionPlace::Driving) != driving)
            continue;
        addChild(leftLabel(cn ? info.chinese : info.english, kActionSize, kActionColour, {left, y}));
        // Indented under the action name, 12 below its top; with its size of 10 it ends at 22,
        // inside the row height of 25.
        addChild(leftLabel(KeyBindings::current().labelsOf(action), kInputSize, kInputColour,
                           {left + 8.0f, y - kActionSize - 1.0f}));
        y -= kRowHeight;
    }
}

void HelpOverlay::onEnter()
{
    engine::LayerColor::onEnter();
    // Asked before every menu below, so that they get no touch while it is up.
    setHandlerPriority(std::numeric_limits<int>::min() + 1);
    startClaiming();
    // The ring would frame a button under the overlay.
    if (engine::FocusRing* ring = engine::FocusRing::current()) {
        // Remembered so that close does not bring up a ring that was hidden before the overlay
        // opened.
        ringWasShown_ = ring->isShown();
        ring->setShown(false);
    }
}

void HelpOverlay::onExit()
{
    stopClaiming();
    engine::LayerColor::onExit();
}

// Removal comes last, since it can drop the final reference to this object; no member may be
// touched after it.
void HelpOverlay::close()
{
    if (engine::FocusRing* ring = engine::FocusRing::current(); ring && ringWasShown_)
        ring->setShown(true);
    setKeypadEnabled(false);
    removeFromParent(true);
}

// Claiming the touch keeps it from the menus below and brings its end to touchEnded, which closes
// the overlay.
bool HelpOverlay::touchBegan(engine::Touch& touch)
{
    (void)touch;
    return true;
}

// The flag is cleared before close, which reads it.
void HelpOverlay::touchEnded(engine::Touch& touch)
{
    (void)touch;
    // Closed by a finger or the mouse: the ring stays away.
    ringWasShown_ = false;
    close();
}
