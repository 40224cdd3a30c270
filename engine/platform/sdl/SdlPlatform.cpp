/*
 * Runs an SDL window with its GL context and turns SDL events into engine input. open() has to
 * succeed before anything is drawn; it tries desktop GL first and then GL ES, both through
 * openWindow() and recreateContext(). After that pumpEvents() passes pending events to handle(),
 * which updates input_ and sends touches and key presses to the dispatcher of the current input
 * target. Losing the focus cancels what is held and tells the host. present() ends a frame by
 * swapping buffers, after reading the picture back when capture is on.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/base/Log.h"
#include "engine/platform/View.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <optional>

namespace engine {

namespace {

struct KeyMapping {
    SDL_Scancode scancode;
    Key key;
};

// Keys that lie outside the runs below, one by one. Two scancodes may share a Key, as Return and
// keypad Enter do.
constexpr KeyMapping kKeys[] = {
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_GRAVE, Key::Grave},
};

// SDL numbers letters, digits (1 to 0) and F1 to F12 in runs, as Key does.
struct KeyRun {
    SDL_Scancode first;
    Key key;
    int count;
};

// The order inside each run must match Key's own order, because keyOf() carries the offset over
// unchanged. SDL puts 0 after 9, so 0 is the tenth of its run.
constexpr KeyRun kKeyRuns[] = {
    {SDL_SCANCODE_A, Key::A, 26}, {SDL_SCANCODE_1, Key::Num1, 10}, {SDL_SCANCODE_F1, Key::F1, 12}};

// Tries the runs first, then the table. SDL_SCANCODE_J is 9 past SDL_SCANCODE_A, so it becomes the
// Key 9 past Key::A. A key in neither gives nullopt, which handleKey() drops.
std::optional<Key> keyOf(SDL_Scancode code)
{
    for (const KeyRun& run : kKeyRuns)
        if (code >= run.first && code < run.first + run.count)
            return static_cast<Key>(static_cast<int>(run.key) + (code - run.first));
    for (const KeyMapping& mapping : kKeys)
        if (mapping.scancode == code)
            return mapping.key;
    return std::nullopt;
}

struct ButtonBinding {
    SDL_GameControllerButton sdl;
    PadButton button;
};

constexpr ButtonBinding kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
};

struct AxisBinding {
    SDL_GameControllerAxis sdl;
    PadAxis axis;
    // Passed to applyDeadZone() with the scaled reading before moveAxis() sees it.
    float deadZone;
};

constexpr AxisBinding kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX, kStickDeadZone},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY, kStickDeadZone},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX, kStickDeadZone},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY, kStickDeadZone},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger, kTriggerDeadZone},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger, kTriggerDeadZone},
};

// Axes that also count as buttons past a mark: the triggers, and the left stick's four ways
// (SDL's y grows downwards).
struct AxisButton {
    PadAxis axis;
    // Multiplied into the axis value so that one comparison serves both directions: a LeftX of
    // -0.8 reads as 0.8 for StickLeft and -0.8 for StickRight.
    float sign;
    PadButton button;
};

constexpr AxisButton kAxisButtons[] = {
    {PadAxis::LeftTrigger, 1.0f, PadButton::LeftTrigger}, {PadAxis::RightTrigger, 1.0f, PadButton::RightTrigger},
    {PadAxis::LeftX, -1.0f, PadButton::StickLeft},        {PadAxis::LeftX, 1.0f, PadButton::StickRight},
    {PadAxis::LeftY, -1.0f, PadButton::StickUp},          {PadAxis::LeftY, 1.0f, PadButton::StickDown},
};

// The id mouse touches use; touch-screen fingers are numbered from 1.
constexpr int kMouseTouchId = 0;

// Takes the leading letters in lower case and stops at the second: "pt_BR.UTF-8" gives "pt". A
// locale with fewer than two leading letters, such as "C", gives an empty string, which tells
// deviceLanguage() to try its next source.
std::string languageFromLocale(const char* locale)
{
    std::string code;
    for (const char* c = locale; *c && std::isalpha(static_cast<unsigned char>(*c)) && code.size() < 2; ++c)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return code.size() == 2 ? code : std::string();
}

// Maps drawable pixels to the view's design points. With no view the pixels pass through
// unchanged.
Vec2 toDesign(const View* view, float pixelX, float pixelY)
{
    if (view)
        return view->frameToDesign({pixelX, pixelY});
    return {pixelX, pixelY};
}

// Mesa's EGL and DRI driver are loaded with the context and unloaded at exit while still
// holding allocations, which leak checkers then report as lost. Keeping them resident
// costs nothing (the process is ending) and keeps those reports about our own code.
void keepGlDriversLoaded()
{
    // Walks the shared objects loaded at this moment, so it has to run after a context exists and
    // has pulled the drivers in.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            for (const char* driver : {"_dri.so", "libEGL_mesa", "libgallium"})
                if (name && std::strstr(name, driver))
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero keeps the walk going; any other value would end it at this library.
            return 0;
        },
        nullptr);
}

} // namespace

SdlPlatform::SdlPlatform() = default;

// Releases things in the reverse of the order they depend on each other: device, context, window,
// then the SDL subsystems. Each test lets a platform whose open() failed halfway, or was not
// called, be destroyed as well.
SdlPlatform::~SdlPlatform()
{
    if (controller_)
        SDL_GameControllerClose(controller_);
    // The device goes first: it must not outlive the context its textures belong to.
    device_.reset();
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlPlatform::open(const WindowOptions& options)
{
    // Touch screens arrive as finger events; the mouse events SDL would synthesise from them
    // would be a second copy of every touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Started as one pair and stopped as the same pair in the destructor; videoStarted_ records
    // that the start succeeded, so a failed one is not undone.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        logLine("can not start SDL video: %s", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // Made before the window because recreateContext() calls restoreDefaults() on it.
    device_ = std::make_unique<GlesDevice>();
    // Only the presence of the variable counts, not its value.
    const bool desktopGl = !std::getenv("CRAGTREK_GLES");
    if (desktopGl && openWindow(options, GlApi::Desktop))
        return true;
    // SDL_GetError() still holds the reason for the desktop failure here; the next attempt may
    // overwrite it.
    if (desktopGl)
        logLine("no desktop OpenGL context (%s): drawing with OpenGL ES 1.1", SDL_GetError());
    return openWindow(options, GlApi::Es);
}

bool SdlPlatform::openWindow(const WindowOptions& options, GlApi api)
{
    // SDL picks GLX or EGL when the window is made, from the attributes set then, so a
    // fallback needs a new window as well as a new context.
    if (window_)
        SDL_DestroyWindow(window_);
    window_ = nullptr;
    const bool es = api == GlApi::Es;
    // GL attributes belong to SDL as a whole, not to a window, so values from an earlier attempt
    // would carry over into this one.
    SDL_GL_ResetAttributes();
    // Asks for ES 1.1 or desktop 2.1. A mask of 0 requests no particular profile; fixed-function
    // calls are still part of desktop 2.1.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, es ? 1 : 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        // Only the ES attempt logs its failure here, as nothing follows it. A desktop failure is
        // reported by open(), which then falls back.
        if (es)
            logLine("can not open the window: %s", SDL_GetError());
        return false;
    }
    // Set before the context is made, because recreateContext() reads it to decide whether a
    // failure is final and worth a log line.
    glApi_ = api;
    return recreateContext();
}

bool SdlPlatform::recreateContext()
{
    if (context_)
        SDL_GL_DeleteContext(context_);
    // On failure context_ is null, so neither the destructor nor a later call deletes the old
    // context twice.
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        if (glApi_ == GlApi::Es)
            logLine("can not create an OpenGL ES 1.1 context: %s", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    keepGlDriversLoaded();
    // The swap interval applies to the current context, so it follows MakeCurrent and is set again
    // for each new context. 1 waits for the vertical retrace.
    SDL_GL_SetSwapInterval(1);
    // A new context starts with GL's own default state, whatever the device had set in the old
    // one.
    device_->restoreDefaults();
    updateDrawableSize();
    return true;
}

// The size in pixels, which on a HiDPI screen can be larger than the window size that mouse events
// use.
void SdlPlatform::updateDrawableSize() { SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_); }

bool SdlPlatform::pumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    return !quit_;
}

// Handles at most one event; others that have queued up wait for pumpEvents(). The time is cut to
// whole milliseconds, so 0.0167 seconds waits 16.
void SdlPlatform::waitForEvent(double seconds)
{
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(seconds * 1000.0)))
        handle(event);
}

void SdlPlatform::handle(const SDL_Event& event)
{
    // Whatever comes may change the picture, except the pointer moving with no button held.
    if (event.type != SDL_MOUSEMOTION)
        RedrawFlag::raise();
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_KEYDOWN:
        handleKey(event, true);
        break;
    case SDL_KEYUP:
        handleKey(event, false);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL marks mouse events made from touches with SDL_TOUCH_MOUSEID. They are skipped here
        // because the finger events already report the same touch.
        if (event.button.which != SDL_TOUCH_MOUSEID)
            lastPointerActivity_ = now();
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            sendMouse(static_cast<int>(event.type), event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            lastPointerActivity_ = now();
        // Motion counts as a touch move only while the left button is down; a hovering pointer
        // just updates the activity time.
        if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
            sendMouse(static_cast<int>(event.type), event.motion.x, event.motion.y);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        sendFinger(static_cast<int>(event.type), static_cast<long long>(event.tfinger.fingerId), event.tfinger.x,
                   event.tfinger.y);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        handleController(event);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        goBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        goForeground();
        break;
    default:
        break;
    }
}

void SdlPlatform::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The new size must be stored first: the view and the callback below are both given it,
        // and later touches are scaled by it. The view is updated before the host is told, so the
        // host's callback finds it already resized.
        updateDrawableSize();
        if (View* view = inputTarget().view)
            view->setFrameSize(Size(static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)));
        if (callbacks_.frameResized)
            callbacks_.frameResized(drawableWidth_, drawableHeight_);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        goBackground();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        goForeground();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    default:
        break;
    }
}

// Minimising a window can bring both a focus loss and a minimise event. The flag turns such a pair
// into one callback. Touches are cancelled and input is cleared before the host hears of it.
void SdlPlatform::goBackground()
{
    if (inBackground_)
        return;
    inBackground_ = true;
    cancelHeldTouches();
    // Keys and buttons released while another window has the focus never reach us.
    input_.keys = {};
    input_.buttons = {};
    input_.axes = {};
    if (callbacks_.background)
        callbacks_.background();
}

void SdlPlatform::cancelHeldTouches()
{
    // A finger or button held while the window goes away will never be released here.
    std::array<int, TouchDispatcher::kMaxTouches + 1> ids{};
    int n = 0;
    if (mouseDown_)
        ids[n++] = kMouseTouchId;
    for (int i = 0; i < heldFingerCount_; ++i)
        ids[n++] = heldFingers_[i];
    // Cleared before the dispatcher is called, and also when there is no dispatcher, so no touch
    // stays marked as held. With mouseDown_ false, a late button release is ignored by
    // sendMouse().
    mouseDown_ = false;
    heldFingerCount_ = 0;
    if (n == 0)
        return;
    // The cancel call takes coordinates like the other touch calls, but there is no position to
    // give, so zeros are passed.
    const std::array<float, TouchDispatcher::kMaxTouches + 1> zeros{};
    if (TouchDispatcher* touches = inputTarget().touches)
        touches->touchesCancel(n, ids.data(), zeros.data(), zeros.data());
}

// Does nothing unless goBackground() came first, so the focus a window gains when it first opens
// brings no callback.
void SdlPlatform::goForeground()
{
    if (!inBackground_)
        return;
    inBackground_ = false;
    if (callbacks_.foreground)
        callbacks_.foreground();
}

void SdlPlatform::setWindowIcon(const std::uint8_t* rgba, int width, int height)
{
    // The surface borrows the caller's pixels rather than copying them, so they must stay valid
    // until it is freed. RGBA32 means the bytes R, G, B, A in memory on either byte order, and
    // width * 4 is the row length with no padding.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return;
    SDL_SetWindowIcon(window_, icon);
    // SDL has made its own copy of the icon by now. Freeing the surface leaves the caller's pixels
    // alone.
    SDL_FreeSurface(icon);
}

void SdlPlatform::setFullscreen(bool on)
{
    if (window_ && on != isFullscreen())
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlPlatform::isFullscreen() const
{
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// pointerShown_ starts true, as SDL's cursor does, so calls that change nothing do not reach SDL.
void SdlPlatform::setPointerShown(bool shown)
{
    if (shown == pointerShown_)
        return;
    pointerShown_ = shown;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::windowSize(int& width, int& height) const
{
    width = height = 0;
    if (window_)
        SDL_GetWindowSize(window_, &width, &height);
}

void SdlPlatform::handleKey(const SDL_Event& event, bool down)
{
    const SDL_Scancode code = event.key.keysym.scancode;
    // Without the repeat test, holding F11 would switch the window back and forth.
    if (down && !event.key.repeat && code == SDL_SCANCODE_F11) {
        toggleFullscreen();
        return;
    }
    // The system's back key, as on a phone: not the game's to rebind. It is still a key
    // pressed, reported below, so that whoever follows the keyboard knows it is in use.
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_BACKSPACE || code == SDL_SCANCODE_AC_BACK) {
        // One back key per press: repeats while it is held are left out here, though they still go
        // on as key presses below.
        if (down && !event.key.repeat)
            if (TouchDispatcher* touches = inputTarget().touches)
                touches->dispatchBackKey();
    }
    // SDL_SCANCODE_AC_BACK has no Key, so its handling ends here after the back key was sent.
    const std::optional<Key> key = keyOf(code);
    if (!key)
        return;
    input_.setKey(*key, down);
    if (!down)
        return;
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    // Sent after input_ is updated, so a handler that looks at the input state finds this key
    // down. Repeats are sent too, marked as such; releases only change input_.
    if (TouchDispatcher* touches = inputTarget().touches)
        touches->dispatchKeyPress({InputCode::key(*key, shift), event.key.repeat != 0});
}

void SdlPlatform::pressButton(PadButton button, bool down)
{
    // Read before the change, so that a press is sent only when the button goes from up to down.
    // Setting a button that is already down sends nothing.
    const bool was = input_.button(button);
    input_.setButton(button, down);
    if (down && !was)
        if (TouchDispatcher* touches = inputTarget().touches)
            touches->dispatchKeyPress({InputCode::pad(button), false});
}

void SdlPlatform::handleController(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // One controller is used at a time; others that arrive while it is open are left alone. In
        // this event "which" is a device index, while in the removal event below it is an instance
        // id, hence the different comparison there.
        if (!controller_)
            controller_ = SDL_GameControllerOpen(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
            // No release events follow for a controller that is gone, so whatever was held would
            // stay down.
            input_.buttons = {};
            input_.axes = {};
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        for (const AxisBinding& binding : kAxes)
            if (binding.sdl == event.caxis.axis)
                moveAxis(binding.axis,
                         applyDeadZone(static_cast<float>(event.caxis.value) / 32767.0f, binding.deadZone));
        break;
    // handle() passes on only controller events, so what remains here is a button going down or
    // up.
    default:
        for (const ButtonBinding& binding : kButtons)
            if (binding.sdl == event.cbutton.button)
                pressButton(binding.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    // Worked out anew after every controller event, so a controller that failed to open does not
    // count as connected.
    input_.controllerConnected = controller_ != nullptr;
}

void SdlPlatform::moveAxis(PadAxis axis, float value)
{
    input_.setAxis(axis, value);
    // Going down and going up have separate marks. A value that meets neither test leaves the
    // button as it was, so a stick trembling between the marks does not send a stream of presses.
    for (const AxisButton& b : kAxisButtons) {
        if (b.axis != axis)
            continue;
        const float along = value * b.sign;
        const bool held = input_.button(b.button);
        if (!held && along >= kAxisButtonDown)
            pressButton(b.button, true);
        else if (held && along < kAxisButtonUp)
            pressButton(b.button, false);
    }
}

void SdlPlatform::sendMouse(int type, int x, int y)
{
    // Mouse positions are in window coordinates, which HiDPI screens scale against pixels.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    TouchDispatcher* touches = inputTarget().touches;
    if (!touches)
        return;
    // Window coordinates become pixels, then design points. In a window 1136 wide with a drawable
    // 2272 wide, x = 100 becomes pixel 200.
    const Vec2 p = toDesign(inputTarget().view, static_cast<float>(x) * drawableWidth_ / static_cast<float>(windowW),
                            static_cast<float>(y) * drawableHeight_ / static_cast<float>(windowH));
    const int id = kMouseTouchId;
    if (type == SDL_MOUSEBUTTONDOWN) {
        mouseDown_ = true;
        touches->touchesBegin(1, &id, &p.x, &p.y);
    } else if (type == SDL_MOUSEMOTION) {
        touches->touchesMove(1, &id, &p.x, &p.y);
    } else if (mouseDown_) {
        mouseDown_ = false;
        touches->touchesEnd(1, &id, &p.x, &p.y);
    }
}

void SdlPlatform::sendFinger(int type, long long fingerId, float nx, float ny)
{
    TouchDispatcher* touches = inputTarget().touches;
    if (!touches)
        return;
    // SDL gives finger positions as fractions of the window, so the drawable size alone turns them
    // into pixels: 0.5 across 2272 is 1136.
    const Vec2 p =
        toDesign(inputTarget().view, nx * static_cast<float>(drawableWidth_), ny * static_cast<float>(drawableHeight_));
    // Finger ids are arbitrary 64-bit values; the dispatcher needs small ints that differ
    // from the mouse's.
    const int id = static_cast<int>(static_cast<unsigned long long>(fingerId) % 1000000u) + 1;
    int* const held = heldFingers_.data();
    int* const heldEnd = held + heldFingerCount_;
    if (type == SDL_FINGERDOWN) {
        // The id is noted for cancelHeldTouches(), once at most and within the array's limit.
        if (heldFingerCount_ < static_cast<int>(heldFingers_.size()) && std::find(held, heldEnd, id) == heldEnd)
            heldFingers_[heldFingerCount_++] = id;
        touches->touchesBegin(1, &id, &p.x, &p.y);
    } else if (type == SDL_FINGERMOTION) {
        touches->touchesMove(1, &id, &p.x, &p.y);
    } else {
        // std::remove closes the gap in the list, and the distance to its new end is the new
        // count. An id not in the list leaves the count unchanged.
        heldFingerCount_ = static_cast<int>(std::remove(held, heldEnd, id) - held);
        touches->touchesEnd(1, &id, &p.x, &p.y);
    }
}

void SdlPlatform::present()
{
    if (capture_)
        capture();
    SDL_GL_SwapWindow(window_);
}

void SdlPlatform::capture()
{
    const int w = drawableWidth_, h = drawableHeight_;
    // With no drawable area, or when the read fails below, the last good capture and its count
    // stay as they were.
    if (w <= 0 || h <= 0)
        return;
    readBack_.resize(static_cast<std::size_t>(w) * h * 4);
    if (!device_->readPixels(0, 0, w, h, readBack_.data()))
        return;
    captured_.resize(readBack_.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with h = 3, output row 0
    // comes from row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(&captured_[static_cast<std::size_t>(y) * row],
                    &readBack_[static_cast<std::size_t>(h - 1 - y) * row], row);
    capturedWidth_ = w;
    capturedHeight_ = h;
    ++captureCount_;
}

// Looks in order at the override, SDL's first preferred locale and the environment, and takes the
// first that yields a code.
std::string SdlPlatform::deviceLanguage() const
{
    if (!languageOverride_.empty())
        return languageOverride_;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so an empty list is caught here.
        // The code is copied into a string before the list is freed.
        const std::string code = locales[0].language ? languageFromLocale(locales[0].language) : std::string();
        SDL_free(locales);
        if (!code.empty())
            return code;
    }
    // POSIX gives LC_ALL precedence over LC_MESSAGES, and that over LANG. A value such as "C"
    // yields no code, and the search moves on.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            const std::string code = languageFromLocale(value);
            if (!code.empty())
                return code;
        }
    }
    return "en";
}

// Seconds on SDL's high-resolution counter, whose zero is arbitrary; only differences between two
// readings mean anything.
double SdlPlatform::now() const
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace engine
