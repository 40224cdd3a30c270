/*
 * Lets the player step through the menu items on screen and activate one without touching it, with
 * a frame drawn around the current item. collect() lists the usable items in reading order, and
 * preferred(), nearest() and stepInReadingOrder() choose from that list, so it must be fresh
 * before they are called. move() and press() act on the choice, and a touch hides the frame but
 * keeps the focused item. update() drops an item that can no longer be used and looks for another
 * while the frame is shown.
 */
#include "engine/ui/FocusRing.h"

#include "engine/base/RedrawFlag.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Items whose centres lie closer than this in height read as one row.
constexpr float kRowTolerance = 12.0f;
// Sideways distance counts this much more than distance ahead when picking a neighbour.
constexpr float kAcrossWeight = 2.0f;
constexpr float kPadding = 3.0f;
// Both frames grow outwards from the same rect and the inner is drawn second, so 1.5 of the outer
// colour stays visible as an edge.
constexpr float kOuterWidth = 3.5f;
constexpr float kInnerWidth = 2.0f;
constexpr Color4B kOuterColor{20, 30, 50, 200};
constexpr Color4B kInnerColor{255, 206, 64, 255};

Vec2 directionOf(FocusMove move)
{
    switch (move) {
    case FocusMove::Up:
        return {0.0f, 1.0f};
    case FocusMove::Down:
        return {0.0f, -1.0f};
    case FocusMove::Left:
        return {-1.0f, 0.0f};
    case FocusMove::Right:
        return {1.0f, 0.0f};
    // The remaining moves have no direction; move() sends Next and Previous through the reading
    // order instead.
    default:
        return {};
    }
}

// The bars lie outside r. The top and bottom ones include the corners and the side ones do not, so
// a translucent colour is not laid twice anywhere.
void drawFrame(Renderer& renderer, const Rect& r, float width, Color4B color)
{
    const AffineTransform t = AffineTransform::identity();
    const float x0 = r.origin.x, y0 = r.origin.y, w = r.size.width, h = r.size.height;
    renderer.drawSolidRect(t, Rect(x0 - width, y0 - width, w + 2 * width, width), color);
    renderer.drawSolidRect(t, Rect(x0 - width, y0 + h, w + 2 * width, width), color);
    renderer.drawSolidRect(t, Rect(x0 - width, y0, width, h), color);
    renderer.drawSolidRect(t, Rect(x0 + w, y0, width, h), color);
}

} // namespace

FocusRing* FocusRing::create()
{
    auto* ring = new FocusRing();
    if (ring->init()) {
        ring->autorelease();
        return ring;
    }
    delete ring;
    return nullptr;
}

// Null when the director's overlay is missing or is some other node.
FocusRing* FocusRing::current() { return dynamic_cast<FocusRing*>(Director::shared().overlayNode()); }

bool FocusRing::init()
{
    if (!Node::init())
        return false;
    // Asked before every other claimer, and never claims: it only notices the touch.
    setHandlerPriority(std::numeric_limits<int>::min());
    return true;
}

// Gives back the reference that focus() holds on the item.
FocusRing::~FocusRing() { setRetained(focused_, static_cast<MenuItem*>(nullptr)); }

void FocusRing::onEnter()
{
    Node::onEnter();
    startClaiming();
    scheduleUpdate();
}

void FocusRing::onExit()
{
    stopClaiming();
    unscheduleUpdate();
    Node::onExit();
}

bool FocusRing::touchBegan(Touch& touch)
{
    (void)touch;
    setShown(false);
    // Returning false leaves the touch to the handlers asked after this one.
    return false;
}

void FocusRing::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    RedrawFlag::raise();
}

// The ring retains its item, so the pointer stays valid even if the item leaves the scene;
// update() then lets it go.
void FocusRing::focus(MenuItem* item)
{
    if (item == focused_)
        return;
    setRetained(focused_, item);
    if (shown_)
        RedrawFlag::raise();
}

Vec2 FocusRing::centreOf(const MenuItem* item)
{
    const Size s = item->contentSize();
    return item->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
}

bool FocusRing::focusable(const MenuItem* item) const
{
    if (!item || !item->isRunning() || !item->isEnabled() || !item->isVisibleInTree())
        return false;
    // Only what a finger could tap: items of a menu, not the parts inside a toggle.
    const auto* menu = dynamic_cast<const Menu*>(item->parent());
    if (!menu || !menu->isEnabled())
        return false;
    const Size win = Director::shared().winSize();
    // An item partly scrolled off still counts as long as its centre is inside the window.
    return Rect(0.0f, 0.0f, win.width, win.height).containsPoint(centreOf(item));
}

void FocusRing::collectUnder(Node* node)
{
    for (Node* child : node->children()) {
        // Items beyond the list's capacity are left out.
        if (itemCount_ == kMaxItems)
            return;
        if (auto* item = dynamic_cast<MenuItem*>(child)) {
            if (focusable(item))
                items_[static_cast<std::size_t>(itemCount_++)] = item;
            // The search does not go inside an item, so its parts are not listed separately.
            continue;
        }
        // The analyser reads the failed cast above as a null child; addChild refuses null.
        if (child->isVisible()) // NOLINT(clang-analyzer-core.CallAndMessage)
            collectUnder(child);
    }
}

void FocusRing::collect()
{
    itemCount_ = 0;
    if (Scene* scene = Director::shared().runningScene())
        collectUnder(scene);
    auto* begin = items_.data();
    auto* end = begin + itemCount_;
    // World y runs up, so the highest centre comes first. A single sort with the row tolerance in
    // its comparison would not be a consistent ordering, hence two passes.
    std::sort(begin, end, [](const MenuItem* a, const MenuItem* b) { return centreOf(a).y > centreOf(b).y; });
    // Then each row left to right.
    for (auto* row = begin; row != end;) {
        const float top = centreOf(*row).y;
        // The drop is measured from the row's highest item, not from the neighbour: heights 100,
        // 92 and 85 give the row 100, 92 and a new one at 85. The first item is 0 below itself, so
        // each pass advances.
        auto* next = std::find_if(row, end, [top](const MenuItem* m) { return top - centreOf(m).y > kRowTolerance; });
        std::sort(row, next, [](const MenuItem* a, const MenuItem* b) { return centreOf(a).x < centreOf(b).x; });
        row = next;
    }
}

// The highest preference wins, and a tie goes to the item that is first in reading order. Null
// when the list is empty.
MenuItem* FocusRing::preferred() const
{
    MenuItem* best = itemCount_ > 0 ? items_[0] : nullptr;
    for (int i = 0; i < itemCount_; ++i)
        if (items_[static_cast<std::size_t>(i)]->focusPreference() > (best ? best->focusPreference() : 0u))
            best = items_[static_cast<std::size_t>(i)];
    return best;
}

MenuItem* FocusRing::nearest(Vec2 from, FocusMove move) const
{
    const Vec2 dir = directionOf(move);
    MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < itemCount_; ++i) {
        MenuItem* item = items_[static_cast<std::size_t>(i)];
        if (item == focused_)
            continue;
        const Vec2 d = centreOf(item) - from;
        const float ahead = d.x * dir.x + d.y * dir.y;
        // Leaves out items behind or level with the start.
        if (ahead < 1.0f)
            continue;
        // Distance ahead plus twice the distance sideways. Going right, an item 100 ahead and 10
        // aside scores 120 and beats one 60 ahead and 40 aside, at 140.
        const float score = ahead + kAcrossWeight * std::fabs(d.x * dir.y - d.y * dir.x);
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    return best;
}

MenuItem* FocusRing::stepInReadingOrder(int step)
{
    const auto* begin = items_.data();
    const auto* at = std::find(begin, begin + itemCount_, focused_);
    // Also catches an empty list, which would otherwise make the remainder below divide by zero.
    if (at == begin + itemCount_)
        return preferred();
    const int index = static_cast<int>(at - begin);
    // Adding the count wraps backwards steps: from index 0 of 5, a step of -1 gives 4.
    return items_[static_cast<std::size_t>((index + step + itemCount_) % itemCount_)];
}

// Goes outwards from the focused item's parent, so the innermost scroller able to move takes the
// step.
bool FocusRing::scrollPast(FocusMove move)
{
    for (Node* n = focused_ ? focused_->parent() : nullptr; n; n = n->parent())
        if (auto* scroller = dynamic_cast<FocusScroller*>(n); scroller && scroller->scrollFocus(move))
            return true;
    return false;
}

// Returns false only when there is nothing to focus. The first move after the ring was hidden just
// reveals it, so the player sees where it is before it leaves.
bool FocusRing::move(FocusMove move)
{
    collect();
    const bool wasShown = shown_;
    setShown(true);
    if (!focusable(focused_)) {
        focus(preferred());
        return focused_ != nullptr;
    }
    if (!wasShown)
        return true;
    MenuItem* target = nullptr;
    if (move == FocusMove::Next || move == FocusMove::Previous) {
        target = stepInReadingOrder(move == FocusMove::Next ? 1 : -1);
    } else {
        target = nearest(centreOf(focused_), move);
        if (!target && scrollPast(move)) {
            // The page moved under the focused item: look again from where it went.
            collect();
            target = nearest(centreOf(focused_), move);
        }
    }
    if (target)
        focus(target);
    return true;
}

// Returns true only when an item was activated. A press that has to show the ring or find an item
// first stops there, so nothing unseen is set off.
bool FocusRing::press()
{
    const bool wasShown = shown_;
    setShown(true);
    if (!focusable(focused_)) {
        collect();
        focus(preferred());
        return false;
    }
    if (!wasShown)
        return false;
    MenuItem* item = focused_;
    item->activate();
    return true;
}

void FocusRing::update(float dt)
{
    const void* scene = Director::shared().runningScene();
    if (scene != sceneLookedAt_) {
        sceneLookedAt_ = scene;
        // A full wait is credited, so the search below runs in this same update if it is needed.
        sinceLook_ = kLookSeconds;
    }
    if (focused_ && !focusable(focused_)) {
        focus(nullptr);
        sinceLook_ = kLookSeconds;
    }
    if (focused_ || !shown_)
        return;
    // The search walks the whole scene, so while nothing is found it repeats only after each
    // kLookSeconds.
    sinceLook_ += dt;
    if (sinceLook_ < kLookSeconds)
        return;
    sinceLook_ = 0.0f;
    collect();
    focus(preferred());
}

// Takes the bounds of all four transformed corners, as a turned or mirrored item can have any of
// them outermost. An upright 100 x 40 item at (10, 10) gives (7, 7, 106, 46) with the padding.
Rect FocusRing::ringRect() const
{
    if (!focused_)
        return {};
    const Size s = focused_->contentSize();
    const AffineTransform t = focused_->nodeToWorldTransform();
    const Vec2 corners[] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}),
                            t.apply({s.width, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect(x0 - kPadding, y0 - kPadding, x1 - x0 + 2 * kPadding, y1 - y0 + 2 * kPadding);
}

void FocusRing::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity)
{
    (void)worldTransform;
    (void)opacity;
    // Checked again here because the item may have been disabled or moved since the last update().
    if (!shown_ || !focusable(focused_))
        return;
    const Rect r = ringRect();
    drawFrame(renderer, r, kOuterWidth, kOuterColor);
    drawFrame(renderer, r, kInnerWidth, kInnerColor);
}

} // namespace engine
