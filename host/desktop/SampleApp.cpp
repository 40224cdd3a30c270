/*
 * Wraps the engine sample as a HostedApp: start() launches it, each frame drives the shared
 * director, and leaving or returning to the foreground pauses or resumes that director.
 */
#include "HostedApp.h"

#include "samples/EngineSample.h"

#include "engine/scene/Director.h"

namespace {

class SampleApp : public HostedApp {
public:
    void start(int frameWidth, int frameHeight) override { sample::runEngineSample(frameWidth, frameHeight); }
    void frame(float dt) override { engine::Director::shared().mainLoop(dt); }
    void enterBackground() override { engine::Director::shared().pause(); }
    void enterForeground() override { engine::Director::shared().resume(); }
};

} // namespace

std::unique_ptr<HostedApp> makeSampleApp() { return std::make_unique<SampleApp>(); }
