#pragma once

#include "engine/platform/Platform.h"
#include "engine/render/GraphicsDevice.h"

#include <memory>

class JniHostBridge;

// The platform seen by the library inside a Java host. The host owns the surface and
// swaps it after each frame; the library draws through GLES on Android and through a
// counting device on the desktop JVM that tests the bridge.
class JniPlatform : public engine::Platform {
public:
    explicit JniPlatform(JniHostBridge& host);

    void setFrameSize(int width, int height);

    engine::GraphicsDevice& graphics() override { return *device_; }
    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    void present() override {}
    std::string deviceLanguage() const override;
    std::string assetRoot() const override;
    std::string writableDirectory() const override;
    double now() const override;
    const engine::InputState& inputState() const override { return input_; }

private:
    JniHostBridge& host_;
    std::unique_ptr<engine::GraphicsDevice> device_;
    engine::InputState input_;
    int width_ = 0;
    int height_ = 0;
};
