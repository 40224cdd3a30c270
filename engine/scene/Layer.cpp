/*
 * Ties the three input flags of a layer to handlers in the director's dispatcher. The public
 * setters all go through switchInput, which stores the flag and registers at once if the layer is
 * running. Otherwise the flag waits for onEnter, which registers whatever is enabled by then;
 * onExit undoes the same set.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer()
{
    // Position places the lower-left corner, while the centred anchor remains the pivot for
    // scaling and rotation.
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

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

void Layer::switchInput(bool& flag, bool enabled, void (Layer::*registration)(bool))
{
    // An unchanged flag stops here, so that enabling twice does not register the handler twice.
    if (enabled == flag)
        return;
    flag = enabled;
    if (running_)
        (this->*registration)(enabled);
}

void Layer::setTouchEnabled(bool enabled) { switchInput(touchEnabled_, enabled, &Layer::registerTouch); }

void Layer::setAccelerometerEnabled(bool enabled)
{
    switchInput(accelerometerEnabled_, enabled, &Layer::registerAccelerometer);
}

void Layer::setKeypadEnabled(bool enabled) { switchInput(keypadEnabled_, enabled, &Layer::registerKeypad); }

void Layer::registerEnabledInput(bool on)
{
    if (touchEnabled_)
        registerTouch(on);
    if (accelerometerEnabled_)
        registerAccelerometer(on);
    if (keypadEnabled_)
        registerKeypad(on);
}

void Layer::onEnter()
{
    // Before the children, so that an inner layer registered later is the newer handler.
    registerEnabledInput(true);
    Node::onEnter();
}

void Layer::onExit()
{
    // The flags themselves stay set, so a layer that enters again gets the same input back.
    registerEnabledInput(false);
    Node::onExit();
}

} // namespace engine
