#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer()
{
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
}

Layer* Layer::create()
{
    auto* node = new Layer();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Layer::init()
{
    setContentSize(Director::shared().winSize());
    return true;
}

void Layer::registerTouch(bool on)
{
    TouchDispatcher& d = Director::shared().touchDispatcher();
    if (on)
        d.addStandardHandler(this, touchPriority_);
    else
        d.removeHandler(static_cast<StandardTouchHandler*>(this));
}

void Layer::registerAccelerometer(bool on)
{
    TouchDispatcher& d = Director::shared().touchDispatcher();
    if (on)
        d.addAccelerometerHandler(this);
    else
        d.removeAccelerometerHandler(this);
}

void Layer::registerKeypad(bool on)
{
    TouchDispatcher& d = Director::shared().touchDispatcher();
    if (on)
        d.addKeypadHandler(this);
    else
        d.removeKeypadHandler(this);
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled_)
        return;
    touchEnabled_ = enabled;
    if (running_)
        registerTouch(enabled);
}

void Layer::setAccelerometerEnabled(bool enabled)
{
    if (enabled == accelerometerEnabled_)
        return;
    accelerometerEnabled_ = enabled;
    if (running_)
        registerAccelerometer(enabled);
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (enabled == keypadEnabled_)
        return;
    keypadEnabled_ = enabled;
    if (running_)
        registerKeypad(enabled);
}

void Layer::onEnter()
{
    // Before the children, so that an inner layer registered later is the newer handler.
    if (touchEnabled_)
        registerTouch(true);
    if (accelerometerEnabled_)
        registerAccelerometer(true);
    if (keypadEnabled_)
        registerKeypad(true);
    Node::onEnter();
}

void Layer::onExit()
{
    if (touchEnabled_)
        registerTouch(false);
    if (accelerometerEnabled_)
        registerAccelerometer(false);
    if (keypadEnabled_)
        registerKeypad(false);
    Node::onExit();
}

} // namespace engine
