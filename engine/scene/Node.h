#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RedrawFlag.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Action;
class DrawRecording;
class Renderer;
class Scheduler;
class ActionManager;

// Sentinel tag: "no tag".
constexpr int kInvalidTag = -1;

// Base of everything in a scene. Position is the anchor point's place in the parent, in
// points, y up; rotation is in degrees, clockwise positive; children draw in z order
// (ties in insertion order) with negative z before the node's own draw().
//
// A parent retains its children. Callbacks and actions may be set up before the node joins
// the running scene: they wait, paused, and start when it enters; leaving the scene pauses
// them again, and removal with cleanup (or destruction) drops them.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;
    // Nodes made since the process started: proves a headless run builds no scene.
    static std::uint64_t createdCount() { return created_; }

    // --- tree ---
    virtual void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag);
    // cleanup stops the child's actions and scheduled callbacks (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& children() const { return children_; }
    Node* parent() const { return parent_; }
    void reorderChild(Node* child, int zOrder);
    bool isRunning() const { return running_; }

    // --- geometry ---
    // Setting what a node already has leaves its transform cached: the game places every
    // body's sprite each frame, resting ones included.
    void setPosition(Vec2 p) { setPlacement(position_, p); }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a) { setGeometry(anchor_, a); }
    Vec2 anchorPoint() const { return anchor_; }
    // Layers and scenes place their lower-left corner at position whatever the anchor is.
    void setIgnoreAnchorPointForPosition(bool ignore) { setGeometry(ignoreAnchor_, ignore); }
    bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s) { setGeometry(contentSize_, s); }
    Size contentSize() const { return contentSize_; }
    void setScale(float s)
    {
        setGeometry(scaleX_, s);
        setGeometry(scaleY_, s);
    }
    void setScaleX(float s) { setGeometry(scaleX_, s); }
    void setScaleY(float s) { setGeometry(scaleY_, s); }
    float scale() const { return scaleX_; } // meaningful when x and y scale agree
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degrees) { setPlacement(rotation_, degrees); }
    float rotation() const { return rotation_; }
    void setVisible(bool v)
    {
        if (v == visible_)
            return;
        visible_ = v;
        changedForDrawing();
    }
    bool isVisible() const { return visible_; }
    // Visible, and so is every ancestor.
    bool isVisibleInTree() const;
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    int zOrder() const { return zOrder_; }

    // Box in the parent's space.
    Rect boundingBox() const;
    const AffineTransform& nodeToParentTransform() const
    {
        if (transformDirty_)
            updateTransform();
        return transform_;
    }
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- colour (sprites, labels, colour layers and menu items use them) ---
    virtual void setColor(Color3B c)
    {
        color_ = c;
        changedForDrawing();
    }
    Color3B color() const { return color_; }
    virtual void setOpacity(std::uint8_t o)
    {
        opacity_ = o;
        changedForDrawing();
    }
    std::uint8_t opacity() const { return opacity_; }
    // Whether the children are faded along with this node (on by default; a colour layer's
    // opacity is only its own fill's).
    void setCascadeOpacityEnabled(bool on)
    {
        cascadeOpacity_ = on;
        changedForDrawing();
    }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    // --- life cycle hooks, called by the director as the node joins or leaves the running scene ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and callbacks of this node and its children.
    virtual void cleanup();

    // --- drawing ---
    // Children are kept sorted by z (ties in insertion order), so children() is drawing order.
    // visit: transform, negative-z children, draw(), the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity);
    virtual void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity);
    // Decodes and uploads the images this node and its children draw, hidden ones too, so
    // that a screen pays for its pictures as it opens rather than in the frame that first
    // shows one. The director asks each scene it is given.
    virtual void prepareImages();
    // A node whose subtree seldom changes can keep the quads it drew and send them again
    // while nothing below it changed and its parent's opacity is the same; under a parent
    // that moved or zoomed they go out through the device's model-view. A subtree that draws
    // lines or meshes is visited every frame as usual.
    void setDrawingCached(bool on);
    bool isDrawingCached() const { return recording_ != nullptr; }

    // --- scheduling (through the director's scheduler) ---
    virtual void update(float dt) { (void)dt; }
    // update(dt) every frame; lower priority values run first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    using Callback = std::function<void(float)>;
    // Interval 0 means every frame; key identifies the callback for unschedule (scheduling a
    // key again replaces it). The callback runs repeat + 1 times, the first after delay (or
    // after one interval when delay is 0), and gets the time since its last run.
    void schedule(const char* key, Callback callback, float interval, unsigned repeat = kRepeatForever,
                  float delay = 0.0f);
    void scheduleOnce(const char* key, Callback callback, float delay);
    void unschedule(const char* key);
    bool isScheduled(const char* key) const;
    // Keyed callbacks and the per-frame update.
    void unscheduleAllCallbacks();
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    // Pauses / resumes both scheduled callbacks and actions of this node (not of its children).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    bool isSchedulerAndActionsPaused() const { return paused_; }

    // --- actions (through the director's action manager) ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Node();

    // Tells a drawing-cached ancestor that what this node draws has changed. Every setter
    // calls it; a draw() that reads state of its own must call it when that state changes.
    void changedForDrawing()
    {
        if (running_)
            RedrawFlag::raise();
        for (Node* n = this; n && !n->drawChanged_; n = n->parent_)
            n->drawChanged_ = true;
    }

    // What visit reads of a clean node, together at the front of the object: a node
    // skipped off the screen is read no further than here.
    std::vector<Node*> children_;
    int zOrder_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    // Whether draw() stays inside the content box. A childless node that says so is not
    // visited, its transform not even worked out, while the box lies wholly off the screen.
    bool drawsInsideContent_ = false;
    mutable bool transformDirty_ = true;
    bool ignoreAnchor_ = false;
    // How far the content box reaches from the pivot, for the off-screen test.
    mutable bool reachDirty_ = true;
    mutable float reach_ = 0.0f;
    Vec2 position_;
    mutable AffineTransform transform_;

    Node* parent_ = nullptr;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool running_ = false;
    bool paused_ = true;
    bool transitionFinished_ = false;
    int tag_ = kInvalidTag;
    Color3B color_;

private:
    static inline std::uint64_t created_ = 0;
    void updateTransform() const;
    bool surelyOffScreen(const Renderer& renderer, const AffineTransform& parentTransform, float parentStretch) const;
    // Anchor, size and scale change the reach as well.
    template <class T>
    void setGeometry(T& field, T value)
    {
        if (field == value)
            return;
        reachDirty_ = true;
        setPlacement(field, value);
    }
    // Where a node is and how it is turned change its transform, not its reach.
    template <class T>
    void setPlacement(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        transformDirty_ = true;
        changedForDrawing();
    }
    void updateReach() const;
    void visitTree(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity);
    void visitCached(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity);
    void forgetDrawChanges();

    // Set by changedForDrawing() up to the first node already set; a drawing-cached node
    // clears it in its subtree when it records.
    bool drawChanged_ = true;
    std::unique_ptr<DrawRecording> recording_;

    // Cosine and sine of sinCosRotation_: a node that moves without turning keeps them.
    mutable float sinCosRotation_ = 0.0f;
    mutable float rotationCos_ = 1.0f;
    mutable float rotationSin_ = 0.0f;

    template <class Needs, class Hook>
    void forEachChildThatNeeds(Needs needs, Hook hook);
};

} // namespace engine
