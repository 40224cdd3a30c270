/*
 * Follows the fingers that land in a circle and derives from them an active state and the image to
 * show. A touch-down takes a free slot in fingers_, moves update the slot's inside flag, and a
 * lift or cancel empties it; each of these ends in refresh(), which works out the image and, for a
 * holdable button, active_. For a toggle, touchBegan flips active_ and refresh() leaves it alone.
 */
#include "engine/ui/PressButton.h"

#include "engine/scene/Director.h"

namespace engine {

PressButton* PressButton::create(Node* defaultImage, Node* pressedImage, Node* activatedImage, float radius)
{
    auto* button = new PressButton();
    if (button->initWithImages(defaultImage, pressedImage, activatedImage, radius)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool PressButton::initWithImages(Node* defaultImage, Node* pressedImage, Node* activatedImage, float radius)
{
    if (!defaultImage || !Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(defaultImage->contentSize());
    radius_ = radius;
    const Vec2 centre(contentSize().width * 0.5f, contentSize().height * 0.5f);
    for (Node* image : {defaultImage, pressedImage, activatedImage}) {
        if (!image)
            continue;
        // Centred, so an image drawn smaller (a pressed look at scale 0.8) shrinks in place.
        image->setAnchorPoint(Vec2(0.5f, 0.5f));
        image->setPosition(centre);
        addChild(image);
    }
    default_ = defaultImage;
    pressed_ = pressedImage;
    activated_ = activatedImage;
    refresh();
    return true;
}

void PressButton::setEnabled(bool enabled)
{
    // Stored before letGoAll(), which reads it to decide whether a toggle is switched off as well.
    enabled_ = enabled;
    if (!enabled)
        letGoAll();
}

void PressButton::onEnter()
{
    Node::onEnter();
    startClaiming();
}

void PressButton::onExit()
{
    stopClaiming();
    // A holdable button turns inactive here, while an enabled toggle keeps its state for the next
    // onEnter.
    letGoAll();
    Node::onExit();
}

int PressButton::fingerCount() const
{
    int n = 0;
    for (const Finger& f : fingers_)
        n += f.down ? 1 : 0;
    return n;
}

bool PressButton::contains(Vec2 world) const
{
    const Vec2 local = convertToNodeSpace(world);
    // The anchor is a fraction of the size: 100 by 80 with anchor 0.5 gives (50, 40). With radius
    // 50 a touch at local (80, 80) is exactly 50 away and still counts.
    const Vec2 centre(contentSize().width * anchorPoint().x, contentSize().height * anchorPoint().y);
    return local.distance(centre) <= radius_;
}

PressButton::Finger* PressButton::finger(int id)
{
    // An empty slot has id 0, so without the down test it would match a touch whose id is 0.
    for (Finger& f : fingers_)
        if (f.down && f.id == id)
            return &f;
    return nullptr;
}

bool PressButton::touchBegan(Touch& touch)
{
    if (!enabled_ || !isVisibleInTree() || !contains(touch.location))
        return false;
    Finger* slot = nullptr;
    for (Finger& f : fingers_)
        if (!f.down && !slot)
            slot = &f;
    // With every slot taken the touch is not claimed, and a toggle does not flip.
    if (!slot)
        return false;
    *slot = Finger{touch.id, true, true};
    // Flips for each finger that lands, so a second one coming down while the first still holds
    // flips it back.
    if (toggleable_)
        active_ = !active_;
    refresh();
    return true;
}

void PressButton::touchMoved(Touch& touch)
{
    Finger* f = finger(touch.id);
    if (!f)
        return;
    // A finger that slides off keeps its slot, so it can take hold again on its way back.
    f->inside = contains(touch.location);
    refresh();
}

void PressButton::touchEnded(Touch& touch) { letGo(touch.id); }

void PressButton::touchCancelled(Touch& touch) { letGo(touch.id); }

void PressButton::letGo(int id)
{
    if (Finger* f = finger(id)) {
        *f = Finger{};
        refresh();
    }
}

void PressButton::letGoAll()
{
    fingers_ = {};
    // Only disabling clears a toggle; refresh() would not do it, since it leaves active_ alone for
    // toggles.
    if (!toggleable_ || !enabled_)
        active_ = false;
    refresh();
}

void PressButton::refresh()
{
    // One finger inside is enough: with two down and one slid off, the button is still held.
    bool held = false;
    for (const Finger& f : fingers_)
        held = held || (f.down && f.inside);
    if (!toggleable_)
        active_ = held;

    // A finger on the button outranks the toggle state, so an active toggle without a pressed
    // image shows the default one while held, not the activated one.
    Node* shown = default_;
    if (held && pressed_)
        shown = pressed_;
    else if (!held && active_ && activated_)
        shown = activated_;
    for (Node* image : {default_, pressed_, activated_})
        if (image)
            image->setVisible(image == shown);
}

} // namespace engine
