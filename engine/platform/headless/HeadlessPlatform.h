#pragma once

#include "engine/platform/Platform.h"
#include "engine/platform/headless/CountingDevice.h"

#include <string>

namespace engine {

// No window and no GPU: draws go to a CountingDevice, and time moves only when the caller
// advances it, so tests and benchmarks run frame by frame, as fast as the CPU allows.
class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(int frameWidth = 1136, int frameHeight = 640);

    GraphicsDevice& graphics() override { return device_; }
    CountingDevice& countingDevice() { return device_; }
    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    void setFrameSize(int width, int height);
    void present() override { ++presented_; }
    unsigned framesPresented() const { return presented_; }

    std::string deviceLanguage() const override { return language_; }
    void setDeviceLanguage(const std::string& code) { language_ = code; }

    std::string assetRoot() const override { return assetRoot_; }
    void setAssetRoot(const std::string& root) { assetRoot_ = root; }
    std::string writableDirectory() const override { return writableDirectory_; }
    void setWritableDirectory(const std::string& dir) { writableDirectory_ = dir; }

    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

    const InputState& inputState() const override { return input_; }
    // Tests press keys and move sticks here.
    InputState& input() { return input_; }

private:
    CountingDevice device_;
    int width_;
    int height_;
    unsigned presented_ = 0;
    std::string language_ = "en";
    std::string assetRoot_ = "assets";
    std::string writableDirectory_ = ".";
    double now_ = 0.0;
    InputState input_;
};

} // namespace engine
