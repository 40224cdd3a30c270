#pragma once

#include "engine/base/RedrawFlag.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/render/gles/GlesDevice.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
typedef void* SDL_GLContext;
typedef union SDL_Event SDL_Event;
struct _SDL_GameController;

namespace engine {

// The desktop backend: an SDL2 window with a desktop OpenGL compatibility context, or an
// OpenGL ES 1.1 one where no desktop context can be made; the renderer's fixed-function
// calls are the same in both. On X11 the desktop context comes through GLX, whose software
// path presents through shared memory where EGL's copies every frame through the X socket.
// CRAGTREK_GLES=1 in the environment skips the desktop context, for a desktop whose desktop
// OpenGL is broken. SDL's offscreen driver gives a software-rendered one without a display. The event pump
// feeds the director's touch dispatcher in design points and reports lifecycle changes to
// the host through callbacks.
class SdlPlatform : public Platform {
public:
    struct WindowOptions {
        int width = 1136;
        int height = 640;
        bool fullscreen = false;
        std::string title = "Crag Trek";
    };
    enum class GlApi { Desktop, Es };
    struct Callbacks {
        std::function<void()> background;           // focus lost or minimised
        std::function<void()> foreground;           // back from the background
        std::function<void(int, int)> frameResized; // new drawable size in pixels
    };

    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Creates the window and the context; false (after a log line) when either fails.
    bool open(const WindowOptions& options);
    // Throws the GL context away and makes a new one, as a phone does when its surface is
    // lost: every texture id is gone until the host reloads the textures.
    bool recreateContext();
    // Which context the window draws with; valid once open() has succeeded.
    GlApi glApi() const { return glApi_; }
    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }
    // RGBA pixels, top row first.
    void setWindowIcon(const std::uint8_t* rgba, int width, int height);
    // F11 toggles it too.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    bool isFullscreen() const;
    // In window coordinates, which a HiDPI screen scales against pixels.
    void windowSize(int& width, int& height) const;
    // The mouse pointer over the window; shown until told otherwise.
    void setPointerShown(bool shown);
    // now() when the mouse last moved over the window (or a button went down), or -1.
    double lastPointerActivity() const { return lastPointerActivity_; }

    // Handles every pending event. Returns false once the window was asked to close.
    bool pumpEvents();
    // Sleeps until an event comes (and handles it) or the time is up.
    void waitForEvent(double seconds);
    bool quitRequested() const { return quit_; }

    GraphicsDevice& graphics() override { return *device_; }
    int frameWidth() const override { return drawableWidth_; }
    int frameHeight() const override { return drawableHeight_; }
    void present() override;
    std::string deviceLanguage() const override;
    // A language chosen on the command line wins over the desktop's.
    void setLanguageOverride(const std::string& code) { languageOverride_ = code; }
    std::string assetRoot() const override { return assetRoot_; }
    void setAssetRoot(const std::string& root) { assetRoot_ = root; }
    std::string writableDirectory() const override { return writableDirectory_; }
    void setWritableDirectory(const std::string& dir) { writableDirectory_ = dir; }
    double now() const override;
    const InputState& inputState() const override { return input_; }

    // When on, every presented frame is first read back, so capturedFrame() always holds
    // the last one (RGBA, top row first).
    // Frames are captured as they are presented; turning it on asks for one at once.
    void setFrameCapture(bool on)
    {
        capture_ = on;
        if (on)
            RedrawFlag::raise();
    }
    const std::vector<std::uint8_t>& capturedFrame() const { return captured_; }
    int capturedWidth() const { return capturedWidth_; }
    int capturedHeight() const { return capturedHeight_; }
    // Goes up by one with each frame captured, so a caller can wait for a fresh one.
    unsigned long long captureCount() const { return captureCount_; }

private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool down);
    void handleController(const SDL_Event& event);
    // Sets a button and reports it going down as a press.
    void pressButton(PadButton button, bool down);
    // Sets an axis and the buttons it stands for.
    void moveAxis(PadAxis axis, float value);
    bool openWindow(const WindowOptions& options, GlApi api);
    void updateDrawableSize();
    void sendMouse(int type, int x, int y);
    void sendFinger(int type, long long fingerId, float nx, float ny);
    void cancelHeldTouches();
    void goBackground();
    void goForeground();
    void capture();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlApi glApi_ = GlApi::Desktop;
    std::unique_ptr<GlesDevice> device_;
    _SDL_GameController* controller_ = nullptr;
    Callbacks callbacks_;
    InputState input_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool videoStarted_ = false;
    bool mouseDown_ = false;
    // Touch-screen fingers down now (dispatcher ids), to cancel when the window goes away.
    std::array<int, TouchDispatcher::kMaxTouches> heldFingers_{};
    int heldFingerCount_ = 0;
    bool inBackground_ = false;
    bool pointerShown_ = true;
    double lastPointerActivity_ = -1.0;
    bool quit_ = false;
    bool capture_ = false;
    std::vector<std::uint8_t> readBack_; // GL's rows, bottom first
    std::vector<std::uint8_t> captured_;
    int capturedWidth_ = 0;
    int capturedHeight_ = 0;
    unsigned long long captureCount_ = 0;
    std::string languageOverride_;
    std::string assetRoot_ = "assets";
    std::string writableDirectory_ = ".";
};

} // namespace engine
