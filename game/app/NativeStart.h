#pragma once

namespace engine {
class Platform;
class View;
} // namespace engine

// The way in for every host (the Android renderer through JNI, the desktop main): the same
// start, frames and input, all on the one rendering thread.

// Called whenever the host has a new drawing surface, with its size in pixels. The first
// call starts the game; a later one only brings textures and GL state back to a context
// that was lost. The platform must outlive the game.
void nativeStart(engine::Platform& platform, int width, int height);
bool nativeHasStarted();

// One frame of dt seconds. Does nothing before the start.
void nativeFrame(float dt);
// True once the game has asked to end (the main menu's exit).
bool nativeHasEnded();

// Touches in surface pixels, origin top-left, as hosts report them. At most the
// dispatcher's finger count is taken from one event.
void nativeTouchesBegin(int count, const int* ids, const float* xs, const float* ys);
void nativeTouchesMove(int count, const int* ids, const float* xs, const float* ys);
void nativeTouchesEnd(int count, const int* ids, const float* xs, const float* ys);
void nativeTouchesCancel(int count, const int* ids, const float* xs, const float* ys);
// In g, device axes as Android reports them; timestamp in seconds.
void nativeAccelerometer(double x, double y, double z, double timestamp);
void nativeBackKey();

// The host's pause and resume reports; both do nothing before the start.
void nativePause();
void nativeResume();

// The view the game draws through.
engine::View& sharedView();
