#pragma once

#include <string>

namespace engine {
class SdlPlatform;
}
class DesktopHostBridge;

// Takes the screenshot a share press asks for: the next frame the window presents, saved
// as a PNG in the pictures folder (the data directory when there is none).
class ShareShot {
public:
    // keepCapturing: frames are captured anyway (--screenshot), so capture stays on.
    ShareShot(engine::SdlPlatform& platform, std::string fallbackDir, bool keepCapturing);
    // Once after each frame.
    void afterFrame(DesktopHostBridge& bridge);

private:
    engine::SdlPlatform& platform_;
    std::string fallbackDir_;
    bool keepCapturing_;
    bool waiting_ = false;
    unsigned long long countAtRequest_ = 0;
};
