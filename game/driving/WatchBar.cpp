/*
 * Lays out a row of three text buttons over a watched run and turns taps into a playback speed.
 * togglePause() and nextSpeed() change only paused_ and speedIndex_, and show() then derives both
 * texts and the tape's speed from them, so the three stay in step. The bar holds a plain reference
 * to the layer, which must outlive it.
 */
#include "driving/WatchBar.h"

#include "driving/mainSceneLayer.h"
#include "menus/Screen.h"
#include "menus/levelLayer.h"
#include "overlays/mainSceneHud.h"
#include "state/GameManager.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"

#include <initializer_list>

namespace {

constexpr const char* kFont = "Moire.ttf";
constexpr float kFontSize = 18.0f;
// kSpeeds, kSpeedTexts and kSpeedCount go together: a new speed needs an entry in both arrays and
// a higher count.
constexpr float kSpeeds[] = {1.0f, 2.0f, 4.0f};
constexpr const char* kSpeedTexts[] = {"1x", "2x", "4x"};
constexpr int kSpeedCount = 3;

} // namespace

WatchBar* WatchBar::create(mainSceneLayer* layer)
{
    if (!layer)
        return nullptr;
    auto* bar = new WatchBar(*layer);
    if (!bar->init() || !bar->build()) {
        // The bar isn't autoreleased yet, so a failed one is deleted directly.
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

void WatchBar::leave(mainSceneLayer* layer) { screen::leave(layer, &levelLayer::scene); }

bool WatchBar::build()
{
    if (layer_.hud)
        layer_.hud->enableButtons(false);
    auto item = [](const char* text, engine::Label*& label, engine::MenuItem::Callback action) {
        // Stored through the reference so that show() can change the text later.
        label = engine::Label::create(text, kFont, kFontSize);
        label->setColor(GameManager::getMenuFontColor());
        return engine::MenuItemLabel::create(label, std::move(action));
    };
    engine::Label* backText = nullptr;
    engine::Label* watching = engine::Label::create("Watching a run", kFont, kFontSize);
    engine::Menu* menu =
        engine::Menu::createWithItems({item("Pause", pauseText_, [this](engine::MenuItem*) { togglePause(); }),
                                       item("1x", speedText_, [this](engine::MenuItem*) { nextSpeed(); }),
                                       item("Back", backText, [this](engine::MenuItem*) { leave(&layer_); })});
    menu->alignItemsHorizontally(24.0f);
    const engine::Size win = engine::Director::shared().winSize();
    menu->setPosition(0.5f * win.width, 0.78f * win.height);
    watching->setPosition(0.5f * win.width, 0.86f * win.height);
    addChild(watching);
    addChild(menu);
    return true;
}

void WatchBar::togglePause()
{
    paused_ = !paused_;
    show();
}

void WatchBar::nextSpeed()
{
    speedIndex_ = (speedIndex_ + 1) % kSpeedCount;
    show();
}

void WatchBar::show()
{
    pauseText_->setString(paused_ ? "Play" : "Pause");
    speedText_->setString(kSpeedTexts[speedIndex_]);
    // Pausing leaves speedIndex_ alone: a run at 4x goes to 0 and back to 4. A speed chosen during
    // a pause changes the text at once but the tape only on play.
    layer_.tape().setSpeed(paused_ ? 0.0f : kSpeeds[speedIndex_]);
}
