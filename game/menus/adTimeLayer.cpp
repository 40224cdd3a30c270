#include "menus/adTimeLayer.h"

#include "services/HostBridge.h"
#include "state/GameManager.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr int kNoticeZ = 100;
}

adTimeLayer* adTimeLayer::node() { return engine::createAutoreleased<adTimeLayer>(); }

bool adTimeLayer::init()
{
    if (!initWithColor({0, 0, 0, 255}))
        return false;
    const engine::Size win = engine::Director::shared().winSize();
    engine::Sprite* notice = engine::Sprite::create(GameManager::localeImage("adtime.png"));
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
    showITJNI(adCode);
}

bool GameManager::showITWrapper(int code, engine::Node* parent)
{
    if (!parent || hasGSJNI(adTimeLayer::kInterstitialQuestion) == 0)
        return false;
    adTimeLayer* notice = adTimeLayer::node();
    if (!notice)
        return false;
    notice->adCode = code;
    parent->addChild(notice, kNoticeZ);
    return true;
}
