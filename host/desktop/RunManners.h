#pragma once

namespace engine {
class SdlPlatform;
}

// How the window behaves around a run being driven, as desktop games do.
namespace runManners {

// The pointer is hidden while a run is driven, so it never sits over the road; moving the
// mouse brings it back for this long (the pause button and the on-screen pedals are
// clicked), and every menu and overlay shows it.
constexpr double kPointerShowSeconds = 2.0;

class PointerHider {
public:
    // Once a frame of dt seconds.
    void update(engine::SdlPlatform& platform, float dt);

private:
    double seenActivity_ = -1.0;
    double stillFor_ = kPointerShowSeconds;
};
// The window lost the focus: a run being driven pauses with its pause overlay up, so the
// player comes back to a paused run and not to a truck that kept going or a bare freeze.
void pauseForLostFocus();

} // namespace runManners
