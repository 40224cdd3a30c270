#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class GraphicsDevice;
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

    // Backend; must be set before the first frame. Not owned.
    void setPlatform(Platform* platform);
    Platform* platform() const { return platform_; }

    // The view (not owned); null until the host's first start hands one over.
    void setView(View* view);
    View* view() const { return view_; }
    bool hasView() const { return view_ != nullptr; }
    // Logical window size in points (the view's design size).
    Size winSize() const;
    Size winSizeInPixels() const { return winSize() * contentScale_; }
    void setContentScaleFactor(float s) { contentScale_ = s; }
    float contentScaleFactor() const { return contentScale_; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // 0.5 s through black: old scene fades out, new one fades in; input is off meanwhile and
    // the old scene is exited and released when the transition ends.
    void replaceSceneWithFade(Scene* scene, float duration = 0.5f);
    Scene* runningScene() const { return running_; }
    bool isInTransition() const;

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stops the loop: the host checks hasEnded() and quits.
    void end();
    bool hasEnded() const { return ended_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayingStats() const { return displayStats_; }

    // One frame: scheduler and actions (unless paused), draw, present, drain the pool.
    void mainLoop(float dt);
    unsigned totalFrames() const { return frames_; }

    Scheduler& scheduler();
    ActionManager& actionManager();
    TouchDispatcher& touchDispatcher();
    Renderer& renderer();

    // Drops every scene and resets to the state after construction (tests use it).
    void reset();

private:
    Director();
    Platform* platform_ = nullptr;
    View* view_ = nullptr;
    float contentScale_ = 1.0f;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool paused_ = false;
    bool ended_ = false;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    unsigned frames_ = 0;
};

} // namespace engine
