#include "HostedApp.h"

#include "app/DesktopHostBridge.h"
#include "app/NativeStart.h"

#include "engine/scene/Director.h"

namespace {

// The desktop is one more host of the game's native start path.
class GameApp : public HostedApp {
public:
    ~GameApp() override { HostBridge::install(nullptr); }
    void start(int frameWidth, int frameHeight) override
    {
        HostBridge::install(&host_);
        nativeStart(*engine::Director::shared().platform(), frameWidth, frameHeight);
    }
    void frame(float dt) override { nativeFrame(dt); }
    void enterBackground() override { nativePause(); }
    void enterForeground() override { nativeResume(); }

private:
    DesktopHostBridge host_;
};

} // namespace

std::unique_ptr<HostedApp> makeGameApp(const LaunchOptions&) { return std::make_unique<GameApp>(); }
