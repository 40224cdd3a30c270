#pragma once

#include "engine/platform/InputState.h"

#include <string>

namespace engine {

class GraphicsDevice;
class TouchDispatcher;
class View;

// Where a backend delivers touches and the back key, and the view that maps its pixels to
// design points. The director hands both down; until then input goes nowhere.
struct InputTarget {
    TouchDispatcher* touches = nullptr;
    View* view = nullptr; // the backend resizes it with the window
};

// The backend seam. The sdl backend owns a window and a GLES 1.1 context; the headless one
// has neither (draw calls are counted, time is advanced by the caller).
class Platform {
public:
    virtual ~Platform() = default;

    virtual GraphicsDevice& graphics() = 0;
    // Drawable size in pixels.
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;
    // Shows the frame just drawn.
    virtual void present() = 0;
    // Two-letter ISO 639-1 code of the device language ("en", "zh", ...).
    virtual std::string deviceLanguage() const = 0;
    // Where the assets are read from, and the writable data directory (ends without '/').
    virtual std::string assetRoot() const = 0;
    virtual std::string writableDirectory() const = 0;
    // Seconds since some fixed start (monotonic).
    virtual double now() const = 0;
    // Keys and game controller as of the last event pump (all released where there are none).
    virtual const InputState& inputState() const = 0;

    void setInputTarget(const InputTarget& target) { inputTarget_ = target; }
    const InputTarget& inputTarget() const { return inputTarget_; }

private:
    InputTarget inputTarget_;
};

} // namespace engine
