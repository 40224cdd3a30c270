#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

// Something a Menu can select and activate. The menu calls selected() when a finger goes
// down on the item or slides back onto it, unselected() when it slides off or lifts, and
// activate() when it lifts over the item. Anchor (0.5, 0.5); the hit area is the content
// rectangle in the item's own space, so a scaled or zoomed item is hit where it is drawn.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    static MenuItem* create(Callback callback = {});
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // Disabled items are never selected or activated by a menu.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void selected();
    virtual void unselected();
    // Calls the callback with this item, if enabled.
    virtual void activate();
    bool isSelected() const { return selected_; }

    // Asks the focus ring to land here when the screen gets focus back (a new screen, a
    // dialog coming up); of several such items on show, the one asked last wins.
    void preferFocus() { focusPreference_ = ++focusPreferences_; }
    unsigned focusPreference() const { return focusPreference_; }

    // The content rectangle in the parent's space.
    Rect rect() const { return boundingBox(); }
    // Whether a point in world space lies on the item.
    bool containsWorldPoint(Vec2 world) const;

protected:
    MenuItem() = default;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    unsigned focusPreference_ = 0;
    static inline unsigned focusPreferences_ = 0;
};

} // namespace engine
