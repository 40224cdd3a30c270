/*
 * Shows the opening picture for a fixed time, then fades to the main menu. init builds the
 * picture, the privacy link and the version label and starts a timer; clockIt ends the wait.
 * Touches that end meanwhile are counted across splash screens, and the count decides whether
 * clockIt also turns on the statistics display.
 */
#include "menus/splashLayer.h"

#include "menus/LinkSettings.h"
#include "menus/Screen.h"
#include "menus/mainMenuLayer.h"
#include "services/HostBridge.h"
#include "state/GameManager.h"
#include "state/Language.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"

namespace {
constexpr const char* kFont = "Moire.ttf";
constexpr float kSmallTextSize = 8.0f;
constexpr engine::Color3B kSmallTextColor{100, 100, 100};
constexpr const char* kVersion = "Ver 3.61.35";

engine::Label* smallText(const char* text)
{
    engine::Label* label = engine::Label::create(text, kFont, kSmallTextSize);
    label->setColor(kSmallTextColor);
    return label;
}
} // namespace

int splashLayer::tapCount = 0;

engine::Scene* splashLayer::scene() { return screen::sceneOf<splashLayer>(); }

splashLayer* splashLayer::node(const ScreenServices& services)
{
    return engine::createAutoreleased<splashLayer>(services);
}

// The services are stored first because init() reads the language from them.
bool splashLayer::init(const ScreenServices& services)
{
    services_ = services;
    return init();
}

bool splashLayer::init()
{
    if (!Layer::init())
        return false;
    tappedEnough = false;
    const engine::Size win = engine::Director::shared().winSize();

    engine::Sprite* picture = engine::Sprite::create(services_.language->image("Default.png"));
    // The picture has no transparent pixel: blending it would only cost fill.
    picture->setBlendMode(engine::BlendMode::Opaque);
    picture->setPosition(win.width / 2, win.height / 2);
    addChild(picture);

    engine::Label* privacy = smallText("Privacy Policy");
    const engine::Size link = privacy->contentSize();
    auto* item = engine::MenuItemLabel::create(privacy, [this](engine::MenuItem*) { actionPrivacy(); });
    // Both texts hang from the same corner margin: the version fills the first text height, and
    // the link, centred at 1.6 heights, starts at 1.1, just above it.
    addChild(screen::soloMenu(item, {win.width * 0.99f - link.width / 2, win.height * 0.01f + link.height * 1.6f}));

    engine::Label* version = smallText(kVersion);
    const engine::Size v = version->contentSize();
    version->setPosition(win.width * 0.99f - v.width / 2, win.height * 0.01f + v.height / 2);
    addChild(version);

    schedule(
        "clockIt", [this](float dt) { clockIt(dt); }, kShowSeconds);
    setTouchEnabled(true);
    return true;
}

void splashLayer::clockIt(float)
{
    // Stopped before the fade so that the timer cannot start a second scene change.
    unschedule("clockIt");
    if (tappedEnough)
        engine::Director::shared().setDisplayStats(true);
    screen::fadeTo(mainMenuLayer::scene());
}

void splashLayer::actionPrivacy() { services_.host->openURL(services_.links->privacyPolicy.c_str()); }

// Fingers lifted together count separately. The old count is compared before it grows, so the
// tenth tap sees 9 and sets the flag; after that, one tap on a later splash screen is enough.
void splashLayer::touchesEnded(const engine::TouchSet& touches)
{
    for (std::size_t i = 0; i < touches.size(); ++i)
        if (tapCount++ >= kTapsForStats - 1)
            tappedEnough = true;
}
