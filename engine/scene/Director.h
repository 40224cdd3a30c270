#pragma once

#include "engine/base/Geometry.h"

#include <memory>
#include <string>

namespace engine {

class ActionManager;
class GraphicsDevice;
class Label;
class Node;
class Platform;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class View;

// Runs the scenes. The host calls mainLoop(dt) once per frame.
class Director {
public:
    static Director& shared();
    ~Director();

    // Backend; must be set before the first frame. Not owned. The platform, the view and the
    // content scale are handed down to the file resolver, the textures and the backend's input.
    void setPlatform(Platform* platform);
    Platform* platform() const { return platform_; }

    // The view (not owned); null until the host's first start hands one over.
    void setView(View* view);
    View* view() const { return view_; }
    bool hasView() const { return view_ != nullptr; }
    // Logical window size in points: the view's design size; without a view, the platform
    // frame over the content scale (480 x 320 without either).
    Size winSize() const;
    Size winSizeInPixels() const { return winSize() * contentScale_; }
    void setContentScaleFactor(float scale);
    float contentScaleFactor() const { return contentScale_; }

    // The first scene; it enters at once. Later calls act as replaceScene.
    void runWithScene(Scene* scene);
    // At once: the old scene exits, is cleaned up and released when the frame ends (so a
    // callback of the old scene may call this safely), and the new scene enters.
    void replaceScene(Scene* scene);
    // Through black over duration: the old scene fades out over the first half, the new one
    // takes over (onEnter) and fades in over the second half; input is off meanwhile. At the
    // end the old scene exits, is cleaned up and released, and the new one gets
    // onEnterTransitionDidFinish. A new replacement during a transition finishes it first.
    void replaceSceneWithFade(Scene* scene, float duration = 0.5f);
    // The scene being drawn (the old one during the first half of a fade).
    Scene* runningScene() const { return running_; }
    bool isInTransition() const { return fading_; }

    // A node drawn above every scene and below the fade (a focus ring, say), running from
    // the moment it is set until it is replaced; retained. Null takes it away.
    void setOverlayNode(Node* node);
    Node* overlayNode() const { return overlay_; }

    // Paused: the scheduler, actions and transitions stand still; the scene is still drawn.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stops the loop: the host checks hasEnded() and quits.
    void end();
    bool hasEnded() const { return ended_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    // How long a frame of the running scene lasts on a screen drawn in real time: the
    // animation interval, or the scene's own when it asks for a longer one (not in a fade).
    double frameInterval() const;
    // Frames per second in a small label at the bottom left, refreshed a few times a second,
    // in the font the game sets: without one no label is shown.
    void setDisplayStats(bool show);
    bool isDisplayingStats() const { return displayStats_; }
    void setStatsFont(const std::string& fontFile);
    // Null until the first frame with stats on and a font set.
    Label* statsLabel() const { return statsLabel_; }

    // One frame: scheduler and actions (unless paused), then draw and present if the
    // picture can differ from the last one drawn (see RedrawFlag), then drain the pool.
    void mainLoop(float dt);
    unsigned totalFrames() const { return frames_; }
    // Frames that were drawn and presented; the others showed nothing new.
    unsigned drawnFrames() const { return drawnFrames_; }
    bool lastFrameDrawn() const { return lastFrameDrawn_; }
    // The next frame draws whatever changed (the host calls it when the window was exposed or
    // the GL context came back).
    void setNeedsRedraw();
    // Seconds the host may sleep before the next frame, as far as the director knows: 0
    // while anything runs each frame (an action, a per-frame callback, a fade), the time to
    // the next timed callback otherwise, and forever (infinity) while paused with nothing due.
    double idleTime() const;

    Scheduler& scheduler();
    ActionManager& actionManager();
    TouchDispatcher& touchDispatcher();
    // Draws on the platform's graphics device (a counting one when there is no platform).
    Renderer& renderer();

    // Drops every scene and handler and resets to the state after construction (tests use
    // it).
    void reset();

private:
    Director();
    void scheduleActionManager();
    void handDown();
    void advanceTransition(float dt);
    void finishTransition();
    bool pictureCanDiffer();
    void drawFrame();
    void drawFadeOverlay(Renderer& renderer);
    void updateStats(float dt);
    void dropStatsLabel();

    Platform* platform_ = nullptr;
    View* view_ = nullptr;
    float contentScale_ = 1.0f;
    Scene* running_ = nullptr;  // retained
    Scene* outgoing_ = nullptr; // retained during a fade
    Scene* incoming_ = nullptr; // retained during the first half of a fade
    Node* overlay_ = nullptr;   // retained
    bool fading_ = false;
    double fadeElapsed_ = 0.0;
    double fadeDuration_ = 0.0;
    bool paused_ = false;
    bool ended_ = false;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    unsigned frames_ = 0;
    unsigned drawnFrames_ = 0;
    bool lastFrameDrawn_ = false;
    int drawnFrameWidth_ = 0;
    int drawnFrameHeight_ = 0;

    std::string statsFont_;
    Label* statsLabel_ = nullptr; // retained while stats are shown
    double statsElapsed_ = 0.0;
    unsigned statsFrames_ = 0;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<GraphicsDevice> fallbackDevice_;
    std::unique_ptr<Renderer> renderer_;
    GraphicsDevice* rendererDevice_ = nullptr;
    unsigned rendererDeviceSerial_ = 0;
};

} // namespace engine
