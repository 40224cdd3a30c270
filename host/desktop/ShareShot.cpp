/*
 * Turns a share request into a saved PNG over at least two afterFrame() calls: the first switches
 * capture on and notes the capture count, a later one finds the count changed and saves the frame.
 */
#include "ShareShot.h"

#include "DesktopHostBridge.h"
#include "PicturesFolder.h"
#include "Screenshot.h"

#include "engine/platform/sdl/SdlPlatform.h"

#include <ctime>

ShareShot::ShareShot(engine::SdlPlatform& platform, std::string fallbackDir, bool keepCapturing)
    : platform_(platform), fallbackDir_(std::move(fallbackDir)), keepCapturing_(keepCapturing)
{
}

void ShareShot::afterFrame(DesktopHostBridge& bridge)
{
    if (!waiting_) {
        if (!bridge.takeShareRequest())
            return;
        waiting_ = true;
        countAtRequest_ = platform_.captureCount();
        platform_.setFrameCapture(true);
        return;
    }
    if (platform_.captureCount() == countAtRequest_)
        return;
    // Cleared before the folder and the file are tried, so a failed save still lets the next
    // request in.
    waiting_ = false;
    if (!keepCapturing_)
        platform_.setFrameCapture(false);
    const std::string dir = picturesFolder(fallbackDir_);
    if (dir.empty()) {
        bridge.shareFailed("there is no folder to save it in");
        return;
    }
    const std::string path = screenshotPath(dir, std::time(nullptr));
    if (writePng(path, platform_.capturedFrame(), platform_.capturedWidth(), platform_.capturedHeight()))
        bridge.shareSaved(path);
    else
        bridge.shareFailed("can not write " + path);
}
