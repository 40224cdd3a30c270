/*
 * Holds up to three child images and makes one visible to match the item's enabled and pressed
 * flags. The image setters all go through replace(), and each state change calls the base first
 * and then showCurrentImage(), which reads the flags back. The images stay attached as children,
 * so changing the look only changes visibility.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    auto* item = new MenuItemSprite();
    if (item->initWithImages(normal, selected, disabled, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    if (!normal || !initWithCallback(std::move(callback)))
        return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replace(Node*& slot, Node* image)
{
    // The same image given again must stop here, or it would be removed with cleanup and then
    // added back. Null for an empty slot ends here too.
    if (slot == image)
        return;
    if (slot)
        removeChild(slot, true);
    slot = image;
    if (image) {
        // Images sit with their lower-left corner on ours, whatever anchor they came with.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image);
    }
    // The new image may arrive visible, or the one on show may just have gone, so the choice is
    // made afresh.
    showCurrentImage();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replace(normal_, image);
    // Only the normal image sets the size, so the hit area does not change with the look. Setting
    // null keeps the last size.
    if (normal_)
        setContentSize(normal_->contentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replace(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replace(disabled_, image); }

void MenuItemSprite::showCurrentImage()
{
    // Disabled goes before pressed: an item disabled while pressed shows its disabled image or
    // else the normal one, never the selected one. Here selected_ is an image, so the pressed flag
    // is read through isSelected().
    Node* shown = normal_;
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image)
            image->setVisible(image == shown);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

void MenuItemSprite::setColor(Color3B color)
{
    MenuItem::setColor(color);
    for (Node* image : {normal_, selected_, disabled_})
        if (image)
            image->setColor(color);
}

void MenuItemSprite::setOpacity(std::uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    for (Node* image : {normal_, selected_, disabled_})
        if (image)
            image->setOpacity(opacity);
}

} // namespace engine
