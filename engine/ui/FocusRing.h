#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/TouchClaimer.h"

#include <array>

namespace engine {

class MenuItem;

enum class FocusMove : unsigned char { Up, Down, Left, Right, Next, Previous };

// A layer that scrolls (a strip of pages) and can show more when the focus ring finds
// nothing further in a direction: it scrolls and returns true, and the ring looks again.
class FocusScroller {
public:
    virtual ~FocusScroller() = default;
    virtual bool scrollFocus(FocusMove move) = 0;
};

// Keyboard and pad focus over whatever the running scene offers to a finger: every visible,
// enabled item of a visible, enabled menu whose centre is on the screen. Arrows move to the
// nearest item that way, Next / Previous go through them in reading order (rows top to
// bottom, each left to right), press activates the focused item as a tap would. A touch
// hides the ring (the mouse keeps working beside it); the next move shows it again where it
// was. The director draws it above the scene (setOverlayNode).
class FocusRing : public Node, public TouchClaimer {
public:
    static constexpr int kMaxItems = 256;
    // How often an unfocused ring looks for something to focus (items come and go).
    static constexpr float kLookSeconds = 0.2f;

    static FocusRing* create();
    // The ring the director draws, if any.
    static FocusRing* current();
    bool init() override;
    ~FocusRing() override;

    // Shows the ring; a hidden ring only shows itself (the focus stays where it was).
    // False when there is nothing to focus.
    bool move(FocusMove move);
    // Activates the focused item; false when none (or the ring was hidden: it only shows).
    bool press();
    void focus(MenuItem* item);
    MenuItem* focused() const { return focused_; }

    void setShown(bool shown);
    bool isShown() const { return shown_; }

    // The focused item's box on the screen, padded as the ring is drawn.
    Rect ringRect() const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;
    bool touchBegan(Touch& touch) override;
    void onEnter() override;
    void onExit() override;

protected:
    FocusRing() = default;

private:
    void collect();
    void collectUnder(Node* node);
    bool focusable(const MenuItem* item) const;
    MenuItem* preferred() const;
    MenuItem* nearest(Vec2 from, FocusMove move) const;
    MenuItem* stepInReadingOrder(int step);
    bool scrollPast(FocusMove move);
    static Vec2 centreOf(const MenuItem* item);

    MenuItem* focused_ = nullptr; // retained
    std::array<MenuItem*, kMaxItems> items_{};
    int itemCount_ = 0;
    bool shown_ = false;
    float sinceLook_ = 0.0f;
    const void* sceneLookedAt_ = nullptr; // compared only, never followed
};

} // namespace engine
