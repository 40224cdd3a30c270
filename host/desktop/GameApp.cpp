#include "HostedApp.h"

#include "DesktopHostBridge.h"
#include "LaunchOptions.h"
#include "RunManners.h"
#include "ShareShot.h"

#include "app/FirstScene.h"
#include "app/NativeStart.h"
#include "app/ScreenResize.h"
#include "driving/Autoplay.h"
#include "driving/mainSceneLayer.h"
#include "overlays/KeyHint.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusRing.h"

#include <optional>

namespace {

// The desktop is one more host of the game's native start path.
class GameApp : public HostedApp {
public:
    GameApp(int firstLevel, bool autoplay, std::optional<int> hasGSAnswer, bool keepCapturing)
        : firstLevel_(firstLevel), autoplay_(autoplay), keepCapturing_(keepCapturing), host_(hasGSAnswer)
    {
    }
    ~GameApp() override { HostBridge::install(nullptr); }
    void start(int frameWidth, int frameHeight) override
    {
        HostBridge::install(&host_);
        // A desktop player has a keyboard to learn.
        KeyHint::setWanted(true);
        setFirstLevel(firstLevel_);
        nativeStart(*engine::Director::shared().platform(), frameWidth, frameHeight);
        // A desktop player has a keyboard: the focus shows from the start, unless the game
        // opens straight into a run, whose keys drive the truck.
        if (engine::FocusRing* ring = engine::FocusRing::current(); ring && firstLevel_ == 0)
            ring->setShown(true);
        if (autoplay_)
            attachAutoplay();
    }
    void frame(float dt) override
    {
        nativeFrame(dt);
        host_.update();
        if (shot_)
            shot_->afterFrame(host_);
        if (platform_)
            pointer_.update(*platform_, dt);
    }
    void attachWindow(engine::SdlPlatform& platform, const std::string& dataDir) override
    {
        shot_.emplace(platform, dataDir, keepCapturing_);
        platform_ = &platform;
    }
    void enterBackground() override
    {
        runManners::pauseForLostFocus();
        nativePause();
    }
    void enterForeground() override { nativeResume(); }
    void resize(int width, int height) override { nativeResize(width, height); }

private:
    // The built-in driver takes the wheel of the level the game opened with, having learnt
    // it as the headless run does.
    static void attachAutoplay()
    {
        engine::Scene* scene = engine::Director::shared().runningScene();
        engine::Node* layer = scene ? scene->getChildByTag(mainSceneLayer::kLevelLayerTag) : nullptr;
        if (layer)
            Autoplay::attachPlanned(static_cast<mainSceneLayer*>(layer));
    }

    int firstLevel_;
    bool autoplay_;
    bool keepCapturing_;
    DesktopHostBridge host_;
    std::optional<ShareShot> shot_;
    engine::SdlPlatform* platform_ = nullptr;
    runManners::PointerHider pointer_;
};

} // namespace

std::unique_ptr<HostedApp> makeGameApp(const LaunchOptions& options)
{
    // The driver needs a level to drive: alone, --autoplay plays the first one.
    const int level = options.autoplay && options.level == 0 ? 1 : options.level;
    return std::make_unique<GameApp>(level, options.autoplay, options.hasGS, !options.screenshot.empty());
}
