/*
 * Drives the game frame by frame: mainLoop() advances a fade, runs the scheduler, draws if the
 * picture can have changed and drains the autorelease pool. Actions step through the scheduler,
 * where the action manager is entered as a callback. A scene change either swaps running_ at once
 * or passes through outgoing_ and incoming_ while fading_ is set; finishTransition() ends a fade,
 * early or on time. Platform, view and content scale are pushed to the lower layers whenever one
 * of them is set.
 */
#include "engine/scene/Director.h"

#include "engine/base/Log.h"
#include "engine/base/RedrawFlag.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/CountingDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

// Frame times summed in float fall short of the fade's end by a hair; treat that as the end.
constexpr double kTimeSlack = 1e-6;
constexpr double kStatsRefresh = 0.25;
constexpr float kStatsFontSize = 12.0f;

} // namespace

Director& Director::shared()
{
    // Never destroyed: nodes released during static destruction still reach the scheduler.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>())
{
    scheduleActionManager();
}

Director::~Director() = default;

// The manager's address is the key of its entry, and idleTime() passes the same one. The captured
// pointer stays good because reset() empties the manager but does not replace it.
void Director::scheduleActionManager()
{
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate(
        actions, Scheduler::kPrioritySystem, [actions](float dt) { actions->update(dt); }, false);
}

void Director::setPlatform(Platform* platform)
{
    platform_ = platform;
    handDown();
}

void Director::setView(View* view)
{
    view_ = view;
    handDown();
    RedrawFlag::raise();
}

void Director::setNeedsRedraw() { RedrawFlag::raise(); }

void Director::setContentScaleFactor(float scale)
{
    contentScale_ = scale;
    handDown();
}

// The layers below never ask the director: they are told.
void Director::handDown()
{
    FileUtils& files = FileUtils::shared();
    files.setPlatform(platform_);
    files.setContentScaleFactor(contentScale_);
    Texture2D::setDevice(platform_ ? &platform_->graphics() : nullptr);
    // The view goes along with the dispatcher, so setView() has to come through here too; platform
    // and view may be set in either order.
    if (platform_)
        platform_->setInputTarget({touchDispatcher_.get(), view_});
}

Size Director::winSize() const
{
    if (view_)
        return view_->designResolutionSize();
    // A 1024 x 768 frame at scale 2 gives 512 x 384 points. A scale of 0 or less falls through to
    // the fixed size instead of being divided by.
    if (platform_ && contentScale_ > 0.0f)
        return Size(static_cast<float>(platform_->frameWidth()), static_cast<float>(platform_->frameHeight())) *
               (1.0f / contentScale_);
    return Size(480, 320);
}

Scheduler& Director::scheduler() { return *scheduler_; }

ActionManager& Director::actionManager() { return *actionManager_; }

TouchDispatcher& Director::touchDispatcher() { return *touchDispatcher_; }

Renderer& Director::renderer()
{
    GraphicsDevice* device = nullptr;
    if (platform_)
        device = &platform_->graphics();
    else {
        if (!fallbackDevice_)
            fallbackDevice_ = std::make_unique<CountingDevice>();
        device = fallbackDevice_.get();
    }
    // A new platform may reuse the address of an old device; the serial tells them apart.
    if (!renderer_ || device != rendererDevice_ || device->serial() != rendererDeviceSerial_) {
        renderer_ = std::make_unique<Renderer>(*device);
        rendererDevice_ = device;
        rendererDeviceSerial_ = device->serial();
    }
    return *renderer_;
}

// --- scenes ---

void Director::runWithScene(Scene* scene)
{
    if (running_) {
        replaceScene(scene);
        return;
    }
    if (!scene) {
        logLine("Director: no scene to run");
        return;
    }
    scene->prepareImages();
    scene->retain();
    running_ = scene;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    RedrawFlag::raise();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        logLine("Director: no scene to run");
        return;
    }
    if (fading_)
        finishTransition();
    if (!running_) {
        runWithScene(scene);
        return;
    }
    if (scene == running_)
        return;
    Scene* old = running_;
    scene->prepareImages();
    // Held before the old scene is torn down, whose cleanup may drop another reference to the new
    // one.
    scene->retain();
    old->onExit();
    old->cleanup();
    running_ = scene;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    RedrawFlag::raise();
    // The caller may be one of the old scene's own callbacks: let it return first.
    old->autorelease();
}

void Director::replaceSceneWithFade(Scene* scene, float duration)
{
    if (!scene) {
        logLine("Director: no scene to run");
        return;
    }
    if (fading_)
        finishTransition();
    // A length of zero must not become a fade: drawFadeOverlay() divides by half of it.
    if (!running_ || duration <= 0.0f) {
        replaceScene(scene);
        return;
    }
    if (scene == running_)
        return;
    scene->prepareImages();
    scene->retain();
    incoming_ = scene;
    // The reference moves from running_ to outgoing_ without a retain; running_ goes on pointing
    // to the old scene until half time.
    outgoing_ = running_;
    fading_ = true;
    fadeElapsed_ = 0.0;
    fadeDuration_ = duration;
    touchDispatcher_->setEnabled(false);
}

// At 1/60 s a frame, a fade of 0.5 s changes scenes in the 15th call and ends in the 30th. One
// long dt can do both: incoming_ is null after the change, so finishTransition() does not enter
// the new scene twice.
void Director::advanceTransition(float dt)
{
    if (!fading_)
        return;
    fadeElapsed_ += dt;
    if (incoming_ && fadeElapsed_ + kTimeSlack >= fadeDuration_ * 0.5) {
        // The new scene takes over, still under black; the old one waits for the end.
        running_ = incoming_;
        incoming_ = nullptr;
        running_->onEnter();
    }
    if (fadeElapsed_ + kTimeSlack >= fadeDuration_)
        finishTransition();
}

void Director::finishTransition()
{
    // Cut short in its first half, the fade has not let the new scene enter yet; that must happen
    // before the scene hears that the transition is over.
    if (incoming_) {
        running_ = incoming_;
        incoming_ = nullptr;
        running_->onEnter();
    }
    // Cleared before the old scene's callbacks run, so that one which asks for another scene does
    // not finish this fade a second time.
    fading_ = false;
    Scene* old = outgoing_;
    outgoing_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
        old->autorelease();
    }
    running_->onEnterTransitionDidFinish();
    touchDispatcher_->setEnabled(true);
    // The last faded frame still had black over it.
    RedrawFlag::raise();
}

// --- loop ---

void Director::setOverlayNode(Node* node)
{
    if (node == overlay_)
        return;
    if (node)
        node->retain();
    if (overlay_) {
        overlay_->onExit();
        overlay_->cleanup();
        overlay_->release();
    }
    overlay_ = node;
    if (overlay_)
        overlay_->onEnter();
    RedrawFlag::raise();
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::end() { ended_ = true; }

void Director::setDisplayStats(bool show)
{
    displayStats_ = show;
    if (!show)
        dropStatsLabel();
}

void Director::setStatsFont(const std::string& fontFile)
{
    statsFont_ = fontFile;
    // The next frame with stats on builds the label again in the new font.
    dropStatsLabel();
}

void Director::dropStatsLabel()
{
    if (statsLabel_) {
        statsLabel_->release();
        statsLabel_ = nullptr;
    }
}

void Director::mainLoop(float dt)
{
    if (!paused_) {
        // Before the scheduler: a fade requested by this frame's callbacks starts next frame.
        advanceTransition(dt);
        scheduler_->update(dt);
    }
    // Ahead of the redraw decision, so that a new text shows in this same frame; it runs while
    // paused too.
    if (displayStats_)
        updateStats(dt);
    lastFrameDrawn_ = pictureCanDiffer();
    if (lastFrameDrawn_) {
        drawFrame();
        ++drawnFrames_;
    }
    // Last, when the scheduler's callbacks have returned: a scene replaced during this frame is
    // let go here.
    AutoreleasePool::shared().drain();
    ++frames_;
}

bool Director::pictureCanDiffer()
{
    bool resized = false;
    if (platform_) {
        resized = platform_->frameWidth() != drawnFrameWidth_ || platform_->frameHeight() != drawnFrameHeight_;
        drawnFrameWidth_ = platform_->frameWidth();
        drawnFrameHeight_ = platform_->frameHeight();
    }
    // Taken every frame, so that what a drawn frame changes itself shows in the next one.
    const bool changed = RedrawFlag::take();
    return changed || fading_ || resized;
}

double Director::frameInterval() const
{
    // A fade moves the whole screen: it keeps the full rate.
    if (!running_ || fading_)
        return animationInterval_;
    // The longer one wins: 1/60 against a scene's 1/30 gives 1/30, while a scene's 0 leaves 1/60.
    return std::max(animationInterval_, running_->frameInterval());
}

double Director::idleTime() const
{
    if (fading_ && !paused_)
        return 0.0;
    // Asked before the pause, so that a change made while paused is still drawn before the host
    // sleeps.
    if (RedrawFlag::isRaised())
        return 0.0;
    if (paused_)
        return std::numeric_limits<double>::infinity();
    if (actionManager_->isStepping())
        return 0.0;
    // The manager's own entry runs each frame even with nothing to step; the key passed here names
    // that entry.
    return scheduler_->timeToNextRun(actionManager_.get());
}

void Director::drawFrame()
{
    Renderer& r = renderer();
    if (view_) {
        r.beginFrame(view_->viewport(), view_->designResolutionSize());
    } else {
        Size pixels{480, 320};
        if (platform_)
            pixels = Size(static_cast<float>(platform_->frameWidth()), static_cast<float>(platform_->frameHeight()));
        r.beginFrame(Rect(0, 0, pixels.width, pixels.height), pixels * (1.0f / contentScale_));
    }
    // The drawing order is the layering: the overlay above the scene, the black above both, and
    // the stats on top, readable through a fade.
    if (running_)
        running_->visit(r, AffineTransform::identity(), 1.0f);
    if (overlay_)
        overlay_->visit(r, AffineTransform::identity(), 1.0f);
    if (fading_)
        drawFadeOverlay(r);
    if (statsLabel_)
        statsLabel_->visit(r, AffineTransform::identity(), 1.0f);
    r.endFrame();
    if (platform_)
        platform_->present();
}

void Director::drawFadeOverlay(Renderer& renderer)
{
    const double half = fadeDuration_ * 0.5;
    // Rises to 1 at half time and falls back: in a fade of 0.5 s, 0.125 s and 0.375 s both give
    // 0.5, drawn as alpha 128, and 0.25 s gives 255, which hides the change of scenes.
    const double t =
        std::clamp(fadeElapsed_ < half ? fadeElapsed_ / half : 1.0 - (fadeElapsed_ - half) / half, 0.0, 1.0);
    const Size win = winSize();
    renderer.drawSolidRect(AffineTransform::identity(), Rect(0, 0, win.width, win.height),
                           Color4B{0, 0, 0, static_cast<std::uint8_t>(t * 255.0 + 0.5)});
}

void Director::updateStats(float dt)
{
    if (statsFont_.empty())
        return;
    if (!statsLabel_) {
        statsLabel_ = Label::create("", statsFont_, kStatsFontSize);
        if (!statsLabel_) {
            // Turned off, or the label would be tried again in every frame.
            displayStats_ = false;
            return;
        }
        statsLabel_->retain();
        statsLabel_->setAnchorPoint(Vec2(0, 0));
        statsLabel_->setPosition(2, 2);
    }
    statsElapsed_ += dt;
    ++statsFrames_;
    if (statsElapsed_ < kStatsRefresh)
        return;
    // The label renders a texture per change, so it changes only a few times a second.
    char text[16];
    // 15 frames in 0.25 s print as 60.0. Frames that were not drawn count too, so this is the rate
    // of the loop.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(statsFrames_) / statsElapsed_);
    statsLabel_->setString(text);
    RedrawFlag::raise();
    statsElapsed_ = 0.0;
    statsFrames_ = 0;
}

void Director::reset()
{
    // Scenes and overlay leave first, while the scheduler, the actions and the platform they may
    // use in onExit() and cleanup() are still in place.
    if (fading_)
        finishTransition();
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    setOverlayNode(nullptr);
    setDisplayStats(false);
    statsFont_.clear();
    actionManager_->removeAllActions();
    scheduler_->reset();
    // Entered again as in the constructor; without an entry in the scheduler no action would step.
    scheduleActionManager();
    touchDispatcher_->reset();
    // Drained before handDown() takes the texture device away, so that objects destroyed here
    // still find it.
    AutoreleasePool::shared().drain();
    platform_ = nullptr;
    view_ = nullptr;
    contentScale_ = 1.0f;
    handDown();
    paused_ = false;
    ended_ = false;
    animationInterval_ = 1.0 / 60.0;
    frames_ = 0;
    drawnFrames_ = 0;
    lastFrameDrawn_ = false;
    drawnFrameWidth_ = drawnFrameHeight_ = 0;
    RedrawFlag::raise();
    statsElapsed_ = 0.0;
    statsFrames_ = 0;
    renderer_.reset();
    rendererDevice_ = nullptr;
}

} // namespace engine
