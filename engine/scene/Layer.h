#pragma once

#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

namespace engine {

// A screen-sized node that can take input. Each kind of input, once enabled, reaches the
// layer through the director's touch dispatcher while the layer is running: it registers
// on entering the running scene (or at once when enabled while running) and unregisters
// on leaving it.
class Layer : public Node, public StandardTouchHandler, public AccelerometerHandler, public KeypadHandler {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Standard touch handlers are asked in ascending priority; takes effect on the next
    // registration.
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    int touchPriority() const { return touchPriority_; }
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void didAccelerate(const Acceleration& acceleration) override { (void)acceleration; }
    void keyBackClicked() override {}

    void onEnter() override;
    void onExit() override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Layer();

private:
    void switchInput(bool& flag, bool enabled, void (Layer::*registration)(bool));
    void registerEnabledInput(bool on);
    void registerTouch(bool on);
    void registerAccelerometer(bool on);
    void registerKeypad(bool on);

    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
    bool keypadEnabled_ = false;
    int touchPriority_ = 0;
};

} // namespace engine
