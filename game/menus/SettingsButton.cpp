/*
 * Lays a captioned button into the top right corner of a screen, and adds nothing if no settings
 * opener is registered. A tap hands the screen and its remake function to the opener that was
 * registered when the button was built.
 */
#include "menus/SettingsButton.h"

#include "menus/ZoomButton.h"
#include "state/GameManager.h"
#include "state/Language.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"

namespace settingsButton {

namespace {
constexpr float kMargin = 6.0f;
constexpr float kFontSize = 14.0f;
} // namespace

void addTo(engine::Node* screen, int z, screen::SceneFactory remake, const Language& language)
{
    const screen::SettingsOpener opener = screen::settingsOpener();
    if (!opener)
        return;
    ZoomButton* button =
        ZoomButton::initFromNormalImage3("board2.png", "", GameManager::getBigFontSize(),
                                         [screen, remake, opener](engine::MenuItem*) { opener(screen, remake); });
    if (!button)
        return;
    engine::Label* caption = engine::Label::create(language.chinese() ? "设置" : "Settings", "Moire.ttf", kFontSize);
    const engine::Size size = button->contentSize();
    caption->setPosition(size.width / 2, size.height / 2);
    button->addChild(caption, 1);
    const engine::Size win = engine::Director::shared().winSize();
    // The position is the button's centre, so half its size comes off besides the margin: 100 wide
    // in a 480 wide window gives x = 480 - 6 - 50 = 424.
    screen->addChild(
        screen::soloMenu(button, {win.width - kMargin - size.width / 2, win.height - kMargin - size.height / 2}), z,
        kTag);
}

} // namespace settingsButton
