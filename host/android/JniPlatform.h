#pragma once

#include "engine/platform/Platform.h"
#include "engine/render/GraphicsDevice.h"

#include <memory>
#include <string>

struct AAssetManager;
class JniHostBridge;
namespace engine {
class FileSource;
}

// The platform seen by the library inside a Java host. The host owns the surface and
// swaps it after each frame; the library draws through GLES on Android and through a
// counting device on the desktop JVM that tests the bridge.
class JniPlatform : public engine::Platform {
public:
    explicit JniPlatform(JniHostBridge& host);

    ~JniPlatform() override;
    void setFrameSize(int width, int height);
    // The package's assets, read through its asset manager from then on.
    void setAssetManager(AAssetManager* manager);
    // The files folder the host gives the game for its progress.
    void setFilesDirectory(const std::string& dir) { filesDirectory_ = dir; }
    // The asset manager's files; null until the host gives one.
    const engine::FileSource* assetFiles() const { return assetFiles_.get(); }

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
    std::unique_ptr<engine::FileSource> assetFiles_;
    std::string filesDirectory_;
    int width_ = 0;
    int height_ = 0;
};
