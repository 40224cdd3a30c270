/*
 * Keeps the scene tree and walks it for life cycle, geometry and drawing. Children are retained by
 * their parent and stay sorted by z-order, which both insertion and the drawing order rely on.
 * Entering and leaving pass down through hooks that may change the tree, so those loops tolerate a
 * list that moves under them. Drawing goes from visit to visitTree, either directly or through a
 * recording that is replayed while nothing has changed. Actions and timed callbacks live in the
 * director's managers, filed under the node's pointer.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/render/DrawRecording.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// b / 255 for every byte, so a visit reads its opacity instead of dividing.
constexpr std::array<float, 256> kByteToUnit = [] {
    std::array<float, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        table[b] = static_cast<float>(b) / 255.0f;
    return table;
}();

// How far the transform can carry a unit step: its largest singular value, which bounds
// how far a child's content can reach.
float largestStretch(const AffineTransform& t)
{
    // With scales 2 and 3 and no rotation, squares is 13 and det 6, so spread is sqrt(169 - 144) =
    // 5 and the result sqrt(9) = 3. Under uniform scaling the difference is zero, and rounding
    // could push it below; the max keeps the square root from yielding NaN.
    const float squares = t.a * t.a + t.b * t.b + t.c * t.c + t.d * t.d;
    const float det = t.a * t.d - t.b * t.c;
    const float spread = std::sqrt(std::max(0.0f, squares * squares - 4.0f * det * det));
    return std::sqrt(0.5f * (squares + spread));
}

} // namespace

Node::Node() { ++created_; }

Node::~Node()
{
    // The managers know this node by its bare pointer, so its entries go before the memory does.
    // Children may outlive the node if someone else retains them, hence the cleared parent link.
    Director& director = Director::shared();
    director.actionManager().removeAllActionsFromTarget(this);
    director.scheduler().unscheduleAllForTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() { return createAutoreleased<Node>(); }

// --- tree ---

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child || child == this) {
        logLine("Node::addChild: no child to add");
        return;
    }
    // A node has one parent at a time: to move it, remove it from the old parent first.
    if (child->parent_) {
        logLine("Node::addChild: child already has a parent");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    // Without a tag argument the child keeps the tag it already has.
    if (tag != kInvalidTag)
        child->tag_ = tag;
    // After every sibling of equal z: insertion order breaks ties.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    // Among z-orders 0, 0, 5 a new child of z 0 goes in at index 2.
    children_.insert(at, child);
    changedForDrawing();
    // Under a parent that is not running yet, the child waits for the parent's onEnter.
    if (running_) {
        child->onEnter();
        if (transitionFinished_)
            child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    // The exit hooks may reshape the tree, even take this child out themselves: keep it
    // alive through them, and drop our reference only if it is still ours to drop.
    child->retain();
    if (child->running_)
        child->onExit();
    // Without cleanup, the actions and callbacks paused by onExit stay filed and resume if the
    // child is added to a running tree again.
    if (cleanupChild)
        child->cleanup();
    // Searched afresh, because a hook that changed the list has invalidated the earlier iterator.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        changedForDrawing();
        child->parent_ = nullptr;
        child->release();
    }
    // Balances the retain above and may destroy the child, so nothing may touch it afterwards.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanupChild);
}

void Node::removeFromParent(bool cleanupNode)
{
    // If the parent held the last reference, this node is gone when the call returns.
    if (parent_)
        parent_->removeChild(this, cleanupNode);
}

void Node::removeAllChildren(bool cleanupChildren)
{
    // The list is emptied before any hook runs. A hook that tries to remove one of these children
    // finds nothing, so the parent's reference is dropped once, here; children that a hook adds go
    // into the new list and stay.
    std::vector<Node*> old;
    old.swap(children_);
    changedForDrawing();
    for (Node* child : old) {
        if (child->running_)
            child->onExit();
        if (cleanupChildren)
            child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::getChildByTag(int tag) const
{
    if (tag == kInvalidTag)
        return nullptr;
    // When several children share a tag, the first in z-order is returned, so removeChildByTag
    // takes out one child a call.
    for (Node* child : children_)
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    // Taken out before its z-order changes, as the binary search needs a sorted list. The parent's
    // reference carries over. Even with an unchanged z the child moves behind its equals in the
    // list and is drawn over them.
    children_.erase(it);
    child->zOrder_ = zOrder;
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(at, child);
    changedForDrawing();
}

bool Node::isVisibleInTree() const
{
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_)
            return false;
    return true;
}

// --- geometry ---

void Node::updateTransform() const
{
    const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // Sine and cosine are kept until the angle changes, so moving or scaling a node does not
    // compute them again.
    if (rotation_ != sinCosRotation_) {
        const float radians = degreesToRadians(rotation_);
        rotationCos_ = std::cos(radians);
        rotationSin_ = std::sin(radians);
        sinCosRotation_ = rotation_;
    }
    const float c = rotationCos_, s = rotationSin_;
    // Clockwise rotation in a y-up space, after scaling, about the anchor.
    AffineTransform t;
    // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0, which takes the point (1,
    // 0) to (0, -1): a clockwise turn.
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    Vec2 origin = position_;
    if (ignoreAnchor_)
        origin += anchorInPoints;
    // Solved so that the anchor lands on origin. For a 100 by 50 box anchored at its centre, at
    // position (200, 100) and unscaled, the translation is (150, 75); with the anchor ignored,
    // origin is (250, 125) and the translation (200, 100).
    t.tx = origin.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = origin.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    transform_ = t;
    transformDirty_ = false;
}

AffineTransform Node::nodeToWorldTransform() const
{
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last.
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const
{
    const AffineTransform t = nodeToParentTransform();
    const float w = contentSize_.width, h = contentSize_.height;
    // The result is in the parent's space. All four corners count, since rotation or a negative
    // scale can make any of them the extreme: a 10 by 10 box turned by 45 degrees is about 14.1
    // wide.
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return nodeToWorldTransform().inverse().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

// --- life cycle ---

template <class Needs, class Hook>
void Node::forEachChildThatNeeds(Needs needs, Hook hook)
{
    // A hook may add or remove children (a layer that builds itself on entering): start over
    // whenever the list moved, and let the flags say who is already done.
    for (std::size_t i = 0; i < children_.size();) {
        Node* child = children_[i];
        if (!needs(child)) {
            ++i;
            continue;
        }
        hook(child);
        // A child still at its index lets the scan go on; if it moved or went, the scan restarts
        // at 0. The hook may have freed the child, so its pointer is only compared. Each hook must
        // make needs false for its child, or a restart would call it again.
        i = i < children_.size() && children_[i] == child ? i + 1 : 0;
    }
}

void Node::onEnter()
{
    // Running first, so that children added by the hooks below enter through addChild.
    running_ = true;
    // Children that addChild has already entered are running and are passed over.
    forEachChildThatNeeds([](Node* c) { return !c->running_; }, [](Node* c) { c->onEnter(); });
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish()
{
    // Set before the children are told, so that a child added by one of their hooks gets this call
    // through addChild.
    transitionFinished_ = true;
    forEachChildThatNeeds([](Node* c) { return c->running_ && !c->transitionFinished_; },
                          [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    transitionFinished_ = false;
    // Still running meanwhile, so that a child removed by a sibling's hook is exited too.
    forEachChildThatNeeds([](Node* c) { return c->running_; }, [](Node* c) { c->onExit(); });
    // Lowered last: a child added by a hook until now is entered by addChild, and the loop above
    // then exits it too.
    running_ = false;
}

void Node::cleanup()
{
    // Drops the actions and callbacks of the whole subtree for good, where onExit only pauses
    // them.
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->cleanup();
}

// --- drawing ---

void Node::updateReach() const
{
    // The distance from the anchor to the farthest corner. A 60 by 80 box anchored at its centre
    // gives 30 and 40, so a reach of 50, or 100 at scale 2. Rotation keeps lengths, so the larger
    // scale is bound enough.
    const float reachX = std::max(std::abs(anchor_.x), std::abs(1.0f - anchor_.x)) * contentSize_.width;
    const float reachY = std::max(std::abs(anchor_.y), std::abs(1.0f - anchor_.y)) * contentSize_.height;
    reach_ = std::sqrt(reachX * reachX + reachY * reachY) * std::max(std::abs(scaleX_), std::abs(scaleY_));
    reachDirty_ = false;
}

// A circle about the pivot that holds the content box, carried into world space with a
// radius grown by the parent's largest stretch: no sine or cosine needed.
bool Node::surelyOffScreen(const Renderer& renderer, const AffineTransform& parentTransform, float parentStretch) const
{
    if (reachDirty_)
        updateReach();
    // A hundredth of a point spare, so that rounding never drops a quad the renderer would keep.
    const float radius = reach_ * parentStretch + 0.01f;
    // The same point that updateTransform uses as its origin: it stays put under the node's own
    // rotation and scale.
    Vec2 pivot = position_;
    if (ignoreAnchor_)
        pivot += Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    const Vec2 centre = parentTransform.apply(pivot);
    // The circle's bounding square is compared with the screen. The test may keep a node that is
    // just outside, which costs only a needless draw.
    const Rect& screen = renderer.screen();
    return centre.x + radius < screen.minX() || centre.x - radius > screen.maxX() ||
           centre.y + radius < screen.minY() || centre.y - radius > screen.maxY();
}

void Node::setDrawingCached(bool on)
{
    if (on && !recording_)
        recording_ = std::make_unique<DrawRecording>();
    else if (!on)
        recording_.reset();
    // Forces the next cached visit to record afresh.
    drawChanged_ = true;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity)
{
    if (!visible_)
        return;
    // One recording at a time: a cached node inside another is visited as usual.
    if (recording_ && !renderer.recording())
        visitCached(renderer, parentTransform, parentOpacity);
    else
        visitTree(renderer, parentTransform, parentOpacity);
}

void Node::visitCached(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity)
{
    // The key holds what comes from above, the parent's transform and opacity; drawChanged_ stands
    // for changes in the node's own content. A replay needs both to agree.
    const DrawRecording::Key key{parentTransform, parentOpacity};
    if (!drawChanged_ && recording_->canReplay(key)) {
        recording_->replay(renderer, parentTransform);
        return;
    }
    // Cleared before the visit, so that a change made while drawing is seen next frame.
    forgetDrawChanges();
    recording_->clear();
    // While this is set, visit sends cached nodes further down through visitTree, so their drawing
    // lands in this recording.
    renderer.setRecording(recording_.get());
    visitTree(renderer, parentTransform, parentOpacity);
    renderer.setRecording(nullptr);
    recording_->finish(key);
}

void Node::forgetDrawChanges()
{
    drawChanged_ = false;
    // Covers hidden and off-screen children as well, which the visit itself passes over.
    for (Node* child : children_)
        child->forgetDrawChanges();
}

void Node::visitTree(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity)
{
    const AffineTransform world = parentTransform * nodeToParentTransform();
    const float opacity = parentOpacity * kByteToUnit[opacity_];
    // With opacity_ 128 under a parent at 0.5, the node draws at about 0.251. Its children inherit
    // that value if opacity cascades, and 0.5 if not.
    const float childOpacity = cascadeOpacity_ ? opacity : parentOpacity;
    // Worked out for the first child that is tested against the screen, if any is.
    float stretch = -1.0f;
    auto visitChild = [&](Node* child) {
        if (!child->visible_)
            return;
        // Only a childless node that draws within its content box may be skipped by its box alone,
        // since children can reach beyond it.
        if (child->drawsInsideContent_ && child->children_.empty()) {
            if (stretch < 0.0f)
                stretch = largestStretch(world);
            if (child->surelyOffScreen(renderer, world, stretch))
                return;
        }
        child->visit(renderer, world, childOpacity);
    };
    // Children of negative z are drawn beneath the node, the rest over it. One index serves both
    // loops because the list is sorted: with z-orders -1, 0, 2 the node's own draw comes after the
    // first child.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        visitChild(children_[i]);
    draw(renderer, world, opacity);
    for (; i < children_.size(); ++i)
        visitChild(children_[i]);
}

// A plain node shows nothing itself and serves to group, place and fade its children.
void Node::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity)
{
    (void)renderer;
    (void)worldTransform;
    (void)opacity;
}

void Node::prepareImages()
{
    for (Node* child : children_)
        child->prepareImages();
}

// --- scheduling ---

void Node::scheduleUpdate(int priority)
{
    // The callback holds a bare pointer to the node and does not keep it alive; the destructor
    // unschedules it in time.
    Director::shared().scheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, paused_);
}

void Node::unscheduleUpdate() { Director::shared().scheduler().unscheduleUpdate(this); }

void Node::schedule(const char* key, Callback callback, float interval, unsigned repeat, float delay)
{
    Director::shared().scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, paused_);
}

void Node::scheduleOnce(const char* key, Callback callback, float delay)
{
    // With no interval and no repeats, the delay alone times the single call.
    schedule(key, std::move(callback), 0.0f, 0, delay);
}

void Node::unschedule(const char* key) { Director::shared().scheduler().unschedule(this, key); }

bool Node::isScheduled(const char* key) const { return Director::shared().scheduler().isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { Director::shared().scheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions()
{
    // Remembered here as well as passed on: callbacks and actions added later are handed this
    // flag, so they start out paused too.
    paused_ = true;
    Director::shared().scheduler().pauseTarget(this);
    Director::shared().actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    paused_ = false;
    Director::shared().scheduler().resumeTarget(this);
    Director::shared().actionManager().resumeTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action)
{
    Director::shared().actionManager().addAction(action, this, paused_);
    return action;
}

void Node::stopAllActions() { Director::shared().actionManager().removeAllActionsFromTarget(this); }

// Looked up by the action alone; this node plays no part, unlike in the calls by tag.
void Node::stopAction(Action* action) { Director::shared().actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::shared().actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return Director::shared().actionManager().getActionByTag(tag, this); }

std::size_t Node::numberOfRunningActions() const
{
    return Director::shared().actionManager().numberOfRunningActionsInTarget(this);
}

} // namespace engine
