/*
 * Wraps a node as a menu item that shows a press by its scale and the disabled state by the
 * label's colour. selected() saves the resting scale for unselected() to put back, and
 * enabledColor_ keeps the colour to return to when the item is enabled again.
 */
#include "engine/ui/MenuItemLabel.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback)
{
    auto* item = new MenuItemLabel();
    if (item->initWithLabel(label, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback)
{
    if (!label || !initWithCallback(std::move(callback)))
        return false;
    label_ = label;
    label_->setAnchorPoint(Vec2(0, 0));
    label_->setPosition(0, 0);
    addChild(label_);
    setContentSize(label_->contentSize());
    enabledColor_ = label_->color();
    return true;
}

void MenuItemLabel::setDisabledColor(Color3B color)
{
    disabledColor_ = color;
    if (!isEnabled())
        label_->setColor(color);
}

void MenuItemLabel::selected()
{
    // A repeated selected() must not save the zoomed scale as the resting one: with factor 1.2 the
    // second call would reach 1.44.
    if (!isSelected())
        restScale_ = scale();
    MenuItem::selected();
    setScale(restScale_ * zoomFactor_);
}

void MenuItemLabel::unselected()
{
    // Asked before the base clears the flag. Without a press, restScale_ may be out of date and
    // would overwrite the current scale.
    if (isSelected())
        setScale(restScale_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Compares with the old flag, so it has to run before the base stores the new one.
    if (enabled != isEnabled())
        label_->setColor(enabled ? enabledColor_ : disabledColor_);
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::setColor(Color3B color)
{
    MenuItem::setColor(color);
    enabledColor_ = color;
    // While disabled the colour is only remembered; setEnabled(true) applies it.
    if (isEnabled())
        label_->setColor(color);
}

} // namespace engine
