#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/ui/TouchClaimer.h"

#include <array>

namespace engine {

// An on-screen button that is held rather than tapped, like a pedal. It claims (and
// swallows) every touch that begins inside its circle and follows each such finger on its
// own, so several buttons can be held at once by different fingers.
//
// It is holdable: active while at least one of its fingers is inside the circle (sliding
// off lets go, sliding back takes hold again). Toggleable instead: each touch-down flips
// the active state, which then stays until the next one.
// Looks: the default image at rest, the pressed image while a finger is on it, and the
// activated image while a toggle is on and untouched; a missing image falls back to the
// default one. The circle is centred on the button's anchor, radius in its own points.
class PressButton : public Node, public TouchClaimer {
public:
    static PressButton* create(Node* defaultImage, Node* pressedImage, Node* activatedImage, float radius);
    bool initWithImages(Node* defaultImage, Node* pressedImage, Node* activatedImage, float radius);

    void setRadius(float radius) { radius_ = radius; }
    float radius() const { return radius_; }
    void setToggleable(bool toggleable) { toggleable_ = toggleable; }
    bool isToggleable() const { return toggleable_; }
    // A disabled button claims nothing and lets go of what it holds.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    bool isActive() const { return active_; }
    // 1 while active, else 0 (for callers that scale an input by it).
    float value() const { return active_ ? 1.0f : 0.0f; }
    // Fingers this button currently follows.
    int fingerCount() const;

    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;

    void onEnter() override;
    void onExit() override;

protected:
    PressButton() = default;

private:
    struct Finger {
        int id = 0;
        bool down = false;
        bool inside = false;
    };

    bool contains(Vec2 world) const;
    Finger* finger(int id);
    void letGo(int id);
    void letGoAll();
    void refresh();

    Node* default_ = nullptr;
    Node* pressed_ = nullptr;
    Node* activated_ = nullptr;
    std::array<Finger, TouchDispatcher::kMaxTouches> fingers_{};
    float radius_ = 0.0f;
    bool toggleable_ = false;
    bool enabled_ = true;
    bool active_ = false;
};

} // namespace engine
