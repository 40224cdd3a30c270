/*
 * Keeps the base state of a menu item: an enabled flag, a pressed flag and a callback. The two
 * flags are independent; selected() sets its flag even on a disabled item, and activate() is where
 * enabled_ stops the callback.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback)
{
    auto* item = new MenuItem();
    if (item->initWithCallback(std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItem::initWithCallback(Callback callback)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate()
{
    if (!enabled_ || !callback_)
        return;
    // The callback may replace itself (or the whole screen); run a copy and keep us alive.
    Callback callback = callback_;
    retain();
    callback(this);
    release();
}

// Looks at geometry only; Menu::itemAt checks visibility and the enabled flag before it asks.
bool MenuItem::containsWorldPoint(Vec2 world) const
{
    const Vec2 local = convertToNodeSpace(world);
    return Rect(Vec2(), contentSize()).containsPoint(local);
}

} // namespace engine
