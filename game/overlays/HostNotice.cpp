/*
 * Puts a one-line band at the bottom of the running scene and lets an action sequence remove it
 * after a delay. The scene holds the band, found again by its tag, so no state is kept here.
 */
#include "overlays/HostNotice.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

constexpr engine::Color4B kBand{20, 20, 28, 220};
constexpr float kHeight = 24.0f;
constexpr float kMargin = 6.0f;
constexpr float kFontSize = 12.0f;
constexpr const char* kFont = "Moire.ttf";
// Above every overlay and dialog of a screen.
constexpr int kZ = 10000;

} // namespace

namespace HostNotice {

void show(const std::string& text)
{
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene)
        return;
    // Taking the old band away first keeps one notice at a time, and the new one gets its full
    // time.
    if (engine::Node* old = scene->getChildByTag(kTag))
        old->removeFromParent();
    const engine::Size win = engine::Director::shared().winSize();
    const float width = win.width - 2 * kMargin;
    engine::LayerColor* band = engine::LayerColor::create(kBand, width, kHeight);
    band->setPosition(kMargin, kMargin);
    // The text box is inset by a margin on each side: a window 480 wide gives a band of 468 and a
    // text width of 456.
    engine::Label* label =
        engine::Label::create(text, kFont, kFontSize, {width - 2 * kMargin, kHeight}, engine::TextAlignment::Center);
    label->setPosition(width / 2, kHeight / 2);
    band->addChild(label);
    scene->addChild(band, kZ, kTag);
    band->runAction(
        engine::Sequence::create(engine::DelayTime::create(kShowSeconds),
                                 engine::CallFuncN::create([](engine::Node* n) { n->removeFromParent(); })));
}

} // namespace HostNotice
