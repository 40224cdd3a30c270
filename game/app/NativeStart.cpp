/*
 * Carries a host's surface, frame, input and pause events into the director and the game
 * application. nativeStart() has to come first: it hands over the platform, sizes the view and
 * runs the application. Frames, acceleration, the back key and pause reports are dropped until the
 * application has launched, whereas touches wait only for the application object. All four touch
 * calls share one path, which turns surface pixels into design points before the dispatcher gets
 * them.
 */
#include "app/NativeStart.h"

#include "app/GameApplication.h"
#include "app/ViewAutoScale.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/platform/View.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "state/GameState.h"

#include <algorithm>

namespace {

// Made by the first start, never destroyed: the host may still send frames while the
// process goes down.
GameApplication* g_application = nullptr;

using DispatchTouches = void (engine::TouchDispatcher::*)(int, const int*, const float*, const float*);

// The caller names the dispatcher method that gets the converted points, so the checks and the
// conversion exist once. A count of 0 or a null array drops the whole event.
void forwardTouches(DispatchTouches dispatch, int count, const int* ids, const float* xs, const float* ys)
{
    if (!g_application || count <= 0 || !ids || !xs || !ys)
        return;
    constexpr int kMax = engine::TouchDispatcher::kMaxTouches;
    // Keeps the loop inside the two fixed arrays; touches beyond kMax are cut from the end of the
    // event.
    const int n = std::min(count, kMax);
    float designX[kMax];
    float designY[kMax];
    const engine::View& view = sharedView();
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 p = view.frameToDesign({xs[i], ys[i]});
        designX[i] = p.x;
        designY[i] = p.y;
    }
    (engine::Director::shared().touchDispatcher().*dispatch)(n, ids, designX, designY);
}

} // namespace

engine::View& sharedView()
{
    static engine::View view;
    return view;
}

void nativeStart(engine::Platform& platform, int width, int height)
{
    engine::Director& director = engine::Director::shared();
    // The view set further down marks a start as done, so a later call stops here and goes on with
    // the platform already held.
    if (director.hasView()) {
        engine::TextureCache::shared().reloadAll();
        director.platform()->graphics().restoreDefaults();
        return;
    }

    // A fresh context starts in GL's own defaults, not ours (the desktop backend sets them
    // itself, the Android surface does not).
    platform.graphics().restoreDefaults();
    director.setPlatform(&platform);
    // A host with nowhere to save says so with an empty directory; the game then plays on
    // without saving and tells the player.
    GameState::setDataDirectory(platform.writableDirectory());

    engine::View& view = sharedView();
    view.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    ViewAutoScale(&view, static_cast<float>(width), static_cast<float>(height));
    director.setView(&view);
    // An application that exists already is kept and run again, so there is one object at most.
    if (!g_application)
        g_application = new GameApplication();
    g_application->run();
}

// The pointer is set before run() is called, so it alone would not show that the launch is
// complete.
bool nativeHasStarted() { return g_application && g_application->hasLaunched(); }

void nativeFrame(float dt)
{
    if (nativeHasStarted())
        engine::Director::shared().mainLoop(dt);
}

bool nativeHasEnded() { return engine::Director::shared().hasEnded(); }

void nativeTouchesBegin(int count, const int* ids, const float* xs, const float* ys)
{
    forwardTouches(&engine::TouchDispatcher::touchesBegin, count, ids, xs, ys);
}

void nativeTouchesMove(int count, const int* ids, const float* xs, const float* ys)
{
    forwardTouches(&engine::TouchDispatcher::touchesMove, count, ids, xs, ys);
}

void nativeTouchesEnd(int count, const int* ids, const float* xs, const float* ys)
{
    forwardTouches(&engine::TouchDispatcher::touchesEnd, count, ids, xs, ys);
}

void nativeTouchesCancel(int count, const int* ids, const float* xs, const float* ys)
{
    forwardTouches(&engine::TouchDispatcher::touchesCancel, count, ids, xs, ys);
}

void nativeAccelerometer(double x, double y, double z, double timestamp)
{
    if (nativeHasStarted())
        engine::Director::shared().touchDispatcher().dispatchAcceleration({x, y, z, timestamp});
}

void nativeBackKey()
{
    if (nativeHasStarted())
        engine::Director::shared().touchDispatcher().dispatchBackKey();
}

void nativePause()
{
    if (nativeHasStarted())
        g_application->applicationDidEnterBackground();
}

void nativeResume()
{
    if (nativeHasStarted())
        g_application->applicationWillEnterForeground();
}
