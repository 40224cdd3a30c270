#pragma once

#include "engine/input/Keys.h"
#include "engine/input/Touch.h"

namespace engine {

// Receives touches from the dispatcher. Targeted handlers (menus, press buttons) see each
// touch on its own and claim it by returning true from touchBegan; a claimed touch never
// reaches the standard handlers (layers), which get the remaining touches as sets.
class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;
    virtual bool touchBegan(Touch& touch) = 0;
    virtual void touchMoved(Touch& touch) { (void)touch; }
    virtual void touchEnded(Touch& touch) { (void)touch; }
    virtual void touchCancelled(Touch& touch) { touchEnded(touch); }
};

class StandardTouchHandler {
public:
    virtual ~StandardTouchHandler() = default;
    virtual void touchesBegan(const TouchSet& touches) { (void)touches; }
    virtual void touchesMoved(const TouchSet& touches) { (void)touches; }
    virtual void touchesEnded(const TouchSet& touches) { (void)touches; }
    virtual void touchesCancelled(const TouchSet& touches) { touchesEnded(touches); }
};

class AccelerometerHandler {
public:
    virtual ~AccelerometerHandler() = default;
    virtual void didAccelerate(const Acceleration& acceleration) = 0;
};

class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void keyBackClicked() = 0;
};

// Hears every key and pad button press: the game's one place that turns them into actions.
class KeyPressHandler {
public:
    virtual ~KeyPressHandler() = default;
    virtual void keyPressed(const KeyPress& press) = 0;
};

} // namespace engine
