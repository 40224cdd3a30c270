/*
 * Puts a black notice over a parent node for a moment, then passes an advert code to the host.
 * GameManager::showITWrapper() asks the host first, makes the notice and sets its code; the
 * notice's own timer does the rest.
 */
#include "menus/adTimeLayer.h"

#include "services/HostBridge.h"
#include "state/GameManager.h"
#include "state/Language.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {
// Above the highest z mainMenuLayer uses, 93, so its promotion panel is covered too.
constexpr int kNoticeZ = 100;
}

adTimeLayer* adTimeLayer::node(const ScreenServices& services)
{
    return engine::createAutoreleased<adTimeLayer>(services);
}

bool adTimeLayer::init(const ScreenServices& services)
{
    services_ = services;
    return init();
}

bool adTimeLayer::init()
{
    if (!services_.host || !services_.language || !initWithColor({0, 0, 0, 255}))
        return false;
    const engine::Size win = engine::Director::shared().winSize();
    engine::Sprite* notice = engine::Sprite::create(services_.language->image("adtime.png"));
    notice->setPosition(win.width / 2, win.height / 2);
    addChild(notice);
    schedule(
        "clockIt", [this](float dt) { clockIt(dt); }, kNoticeSeconds);
    return true;
}

void adTimeLayer::clockIt(float)
{
    // Outlive this callback: the parent may hold the only reference.
    retain();
    autorelease();
    removeFromParent(true);
    services_.host->showIT(adCode);
}

bool GameManager::showITWrapper(int code, engine::Node* parent)
{
    return showITWrapper(code, parent, screen::services());
}

// True means that the notice went up, not that an advert was shown;
// mainMenuLayer::keyBackClicked() chooses its next step by it.
bool GameManager::showITWrapper(int code, engine::Node* parent, const ScreenServices& services)
{
    if (!parent || !services.host || services.host->hasGS(adTimeLayer::kInterstitialQuestion) == 0)
        return false;
    adTimeLayer* notice = adTimeLayer::node(services);
    if (!notice)
        return false;
    notice->adCode = code;
    parent->addChild(notice, kNoticeZ);
    return true;
}
