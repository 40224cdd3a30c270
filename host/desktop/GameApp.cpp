#include "HostedApp.h"

#include "LaunchOptions.h"

#include "app/DesktopHostBridge.h"
#include "app/FirstScene.h"
#include "app/NativeStart.h"

#include "engine/scene/Director.h"

namespace {

// The desktop is one more host of the game's native start path.
class GameApp : public HostedApp {
public:
    explicit GameApp(int firstLevel) : firstLevel_(firstLevel) {}
    ~GameApp() override { HostBridge::install(nullptr); }
    void start(int frameWidth, int frameHeight) override
    {
        HostBridge::install(&host_);
        setFirstLevel(firstLevel_);
        nativeStart(*engine::Director::shared().platform(), frameWidth, frameHeight);
    }
    void frame(float dt) override { nativeFrame(dt); }
    void enterBackground() override { nativePause(); }
    void enterForeground() override { nativeResume(); }

private:
    int firstLevel_;
    DesktopHostBridge host_;
};

} // namespace

std::unique_ptr<HostedApp> makeGameApp(const LaunchOptions& options)
{
    return std::make_unique<GameApp>(options.level);
}
