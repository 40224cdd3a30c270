/*
 * Pushes made-up SDL events into the queue and checks what the platform turns them into: touches
 * in design points, key state, window reports and the end of the loop. Events only wait in the
 * queue until pumpEvents runs, so the fixture's tests push, pump and then compare. The fixture
 * hangs a letterboxed view and a recording handler on the shared director, and takes both off
 * again afterwards. The last test stands apart from it, opening windows of its own to compare the
 * pictures of two GL APIs.
 */
#include "GlTestWindow.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/platform/View.h"

#include <GLES/gl.h>
#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <vector>

using namespace engine;

namespace {

// Began, moved and ended keep the first touch of each call, so their sizes count calls; cancelled
// keeps an id for every touch, since one call may carry several.
struct RecordingHandler : StandardTouchHandler, KeypadHandler {
    std::vector<Vec2> began, moved, ended;
    std::vector<int> cancelled; // ids
    int backKeys = 0;
    void touchesBegan(const TouchSet& t) override { began.push_back(t.front()->location); }
    void touchesMoved(const TouchSet& t) override { moved.push_back(t.front()->location); }
    void touchesEnded(const TouchSet& t) override { ended.push_back(t.front()->location); }
    void touchesCancelled(const TouchSet& t) override
    {
        for (const Touch* touch : t)
            cancelled.push_back(touch->id);
    }
    void keyBackClicked() override { ++backKeys; }
};

// Takes window pixels with y growing downwards, as SDL reports them; the view's points grow
// upwards.
void pushMouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // Every motion claims a held left button, even one pushed after the release, so this field
        // alone cannot tell a drag from a hover.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// Positions run from 0 to 1 across the window, y downwards, not in pixels as for the mouse.
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Scancode code)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

// Only the kind of event is filled in. A size change therefore carries zeros for its width and
// height, and the resize test compares with the platform's own frame size instead.
void pushWindow(Uint8 event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

} // namespace

class SdlPlatformTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        platform().pumpEvents(); // whatever the window sent on opening
        // A 240 x 320 design on the 480 x 320 frame: bars of 120 px left and right.
        view_.setFrameSize(Size(kWidth, kHeight));
        // The tighter ratio sets the scale: 320 / 320 = 1 against 480 / 240 = 2, so one design
        // point is one pixel.
        view_.setDesignResolutionSize(240, 320);
        Director::shared().setView(&view_);
        Director::shared().touchDispatcher().addStandardHandler(&handler_, 0);
        Director::shared().touchDispatcher().addKeypadHandler(&handler_);
    }
    void TearDown() override
    {
        // The handler and the view die with the fixture while the director lives on, so it must
        // drop both pointers here.
        Director::shared().touchDispatcher().removeHandler(&handler_);
        Director::shared().setView(nullptr);
        // Callbacks set by a test capture its local variables by reference, and the platform is
        // shared by the suite; left in place they would write to dead variables.
        platform().setCallbacks({});
        GlTest::TearDown();
    }
    View view_;
    RecordingHandler handler_;
};

TEST_F(SdlPlatformTest, MouseDragIsOneTouchInDesignPoints)
{
    pushMouse(SDL_MOUSEBUTTONDOWN, 120, 0); // top-left corner of the design area
    pushMouse(SDL_MOUSEMOTION, 240, 160);   // its centre
    pushMouse(SDL_MOUSEBUTTONUP, 360, 320); // bottom-right corner
    pushMouse(SDL_MOUSEMOTION, 300, 300);   // no button: not a touch
    EXPECT_TRUE(platform().pumpEvents());

    ASSERT_EQ(1u, handler_.began.size());
    // The left bar is taken off and y is turned over: 120 - 120 = 0 and 320 - 0 = 320.
    EXPECT_EQ(Vec2(0, 320), handler_.began[0]);
    ASSERT_EQ(1u, handler_.moved.size());
    EXPECT_EQ(Vec2(120, 160), handler_.moved[0]);
    ASSERT_EQ(1u, handler_.ended.size());
    EXPECT_EQ(Vec2(240, 0), handler_.ended[0]);
}

TEST_F(SdlPlatformTest, TouchScreenFingersAreTouchesOfTheirOwn)
{
    // Positions are fractions of the window.
    pushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.0f);
    // An id that needs more than 32 bits: cut down to a 32-bit int it would be 0.
    pushFinger(SDL_FINGERDOWN, 1LL << 40, 0.5f, 0.5f);
    pushMouse(SDL_MOUSEBUTTONDOWN, 360, 320);
    pushFinger(SDL_FINGERMOTION, 7, 0.5f, 1.0f);
    pushFinger(SDL_FINGERUP, 7, 0.5f, 1.0f);
    platform().pumpEvents();

    ASSERT_EQ(3u, handler_.began.size()) << "two fingers and the mouse, all held at once";
    // 0.25 of 480 is pixel 120, the inner edge of the left bar, hence design x 0.
    EXPECT_EQ(Vec2(0, 320), handler_.began[0]);
    EXPECT_EQ(Vec2(120, 160), handler_.began[1]);
    ASSERT_EQ(1u, handler_.moved.size());
    EXPECT_EQ(Vec2(120, 0), handler_.moved[0]);
    ASSERT_EQ(1u, handler_.ended.size());

    // The finger and the button still down are cancelled when the window goes away.
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    platform().pumpEvents();
    // Finger 7 was lifted before the loss, so of three touches two remain to be cancelled.
    EXPECT_EQ(2u, handler_.cancelled.size());
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushFinger(SDL_FINGERDOWN, 1LL << 40, 0.5f, 0.5f);
    platform().pumpEvents();
    EXPECT_EQ(4u, handler_.began.size()) << "a cancelled finger can touch again";
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    platform().pumpEvents();
    // Two from the first loss and one from this.
    EXPECT_EQ(3u, handler_.cancelled.size());
    // The window is shared by the suite, so the next test gets it back in the foreground.
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    platform().pumpEvents();
}

TEST_F(SdlPlatformTest, EscapeAndBackspaceAreTheBackKeyAndDrivingKeysAreHeld)
{
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_Q);
    platform().pumpEvents();
    // One back click for each of the two keys.
    EXPECT_EQ(2, handler_.backKeys);
    EXPECT_TRUE(platform().inputState().key(Key::Right));
    EXPECT_TRUE(platform().inputState().key(Key::Q));

    pushKey(SDL_KEYUP, SDL_SCANCODE_RIGHT);
    platform().pumpEvents();
    EXPECT_FALSE(platform().inputState().key(Key::Right));
    EXPECT_TRUE(platform().inputState().key(Key::Q));
}

TEST_F(SdlPlatformTest, F11TogglesFullscreen)
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(nullptr, window);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F11);
    platform().pumpEvents();
    EXPECT_NE(0u, SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // No key-up comes between the two presses, so each key-down event has to toggle by itself. The
    // second also returns the shared window to its normal size for later tests.
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F11);
    platform().pumpEvents();
    EXPECT_EQ(0u, SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(0, handler_.backKeys);
}

TEST_F(SdlPlatformTest, FocusLossIsOneBackgroundReportAndCancelsTheHeldTouch)
{
    int background = 0, foreground = 0;
    platform().setCallbacks({[&] { ++background; }, [&] { ++foreground; }, nullptr});
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    pushMouse(SDL_MOUSEBUTTONDOWN, 240, 160);
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    // Focus loss and minimizing arrive together when a window is put away; the pair must count as
    // one move to the background, and likewise the restore and focus gain below as one return.
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    platform().pumpEvents();
    EXPECT_EQ(1, background);
    EXPECT_EQ(1u, handler_.cancelled.size());
    EXPECT_FALSE(platform().inputState().key(Key::Right)) << "keys released elsewhere do not stay held";

    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    platform().pumpEvents();
    EXPECT_EQ(1, foreground);
}

TEST_F(SdlPlatformTest, ResizeGivesTheViewTheNewFrameAndCloseEndsTheLoop)
{
    int reportedWidth = 0;
    platform().setCallbacks({nullptr, nullptr, [&](int w, int) { reportedWidth = w; }});
    pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED);
    platform().pumpEvents();
    EXPECT_EQ(platform().frameWidth(), reportedWidth);
    EXPECT_EQ(Size(static_cast<float>(platform().frameWidth()), static_cast<float>(platform().frameHeight())),
              view_.frameSize());

    // The result of pumpEvents is the loop's condition: true while running, false once a quit has
    // been read.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(platform().pumpEvents());
}

// Desktop OpenGL where it can be made (GLX on X11, EGL offscreen), OpenGL ES 1.1 when it is
// refused; the two must draw the same pixels. ES goes first: SDL's EGL keeps the desktop API
// bound for later contexts in the process.
TEST(SdlPlatformContextTest, DrawsWithDesktopGlAndFallsBackToGlesWithTheSamePicture)
{
    constexpr int kW = 64, kH = 32;
    struct Case {
        bool forceGles;
        SdlPlatform::GlApi api;
    };
    const Case cases[] = {{true, SdlPlatform::GlApi::Es}, {false, SdlPlatform::GlApi::Desktop}};
    std::vector<std::uint8_t> pictures[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].forceGles ? "GLES forced" : "desktop first");
        if (cases[i].forceGles)
            setenv("CRAGTREK_GLES", "1", 1);
        // Lives for one pass only, so the first platform is destroyed before the second opens.
        SdlPlatform platform;
        SdlPlatform::WindowOptions options;
        options.width = kW;
        options.height = kH;
        const bool opened = platform.open(options);
        // Cleared before the assertion, which leaves the test on failure and would otherwise let
        // the setting reach later tests.
        unsetenv("CRAGTREK_GLES");
        ASSERT_TRUE(opened);
        EXPECT_EQ(cases[i].api, platform.glApi());
        const std::string_view version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // Checked both ways: the ES context must report this prefix and the desktop one must not.
        EXPECT_EQ(cases[i].api == SdlPlatform::GlApi::Es, version.starts_with("OpenGL ES-CM 1.1")) << version;

        // An off-centre quad, so a projection left undone would show.
        GraphicsDevice& device = platform.graphics();
        device.setViewport(0, 0, kW, kH);
        device.setProjection(kW, kH);
        device.setModelView(AffineTransform::identity());
        device.clear(0, 0, 0, 1);
        // Corners go bottom left, bottom right, top left, top right, red below and blue above, so
        // a picture upside down would show too.
        const Vertex quad[4] = {{8, 4, 0, 0, 255, 0, 0, 255},
                                {40, 4, 0, 0, 255, 0, 0, 255},
                                {8, 20, 0, 0, 0, 0, 255, 255},
                                {40, 20, 0, 0, 0, 0, 255, 255}};
        device.drawQuads(0, BlendMode::Normal, quad, 1);
        pictures[i].resize(kW * kH * 4);
        ASSERT_TRUE(device.readPixels(0, 0, kW, kH, pictures[i].data()));
        // Rows count from the bottom. Pixel (9, 5) lies just inside the corner at (8, 4), where
        // red is still about 231; pixel (41, 5) lies just past the right edge at 40.
        const std::uint8_t* inside = &pictures[i][(5 * kW + 9) * 4];
        const std::uint8_t* outside = &pictures[i][(5 * kW + 41) * 4];
        EXPECT_GT(inside[0], 200);
        EXPECT_EQ(0, outside[0] + outside[1] + outside[2]);
    }
    // Compared byte for byte, with no slack for rounding between the two APIs.
    EXPECT_EQ(pictures[0], pictures[1]);
}
