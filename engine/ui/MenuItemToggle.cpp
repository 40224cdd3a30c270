/*
 * Keeps a list of sub items of which only the one at index_ is attached as a child.
 * setSelectedIndex swaps that child and takes over its size, and activate() steps to the next one
 * before running the callback. The list holds a reference to each sub item, so the detached ones
 * stay alive. Presses go to the current sub item alone, while enabling, colour and opacity go to
 * the whole list, so that a sub item already matches when its turn comes.
 */
#include "engine/ui/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(std::initializer_list<MenuItem*> items, Callback callback)
{
    return create(std::vector<MenuItem*>(items), std::move(callback));
}

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, Callback callback)
{
    auto* toggle = new MenuItemToggle();
    if (toggle->initWithItems(items, std::move(callback))) {
        toggle->autorelease();
        return toggle;
    }
    delete toggle;
    return nullptr;
}

bool MenuItemToggle::initWithItems(const std::vector<MenuItem*>& items, Callback callback)
{
    if (!initWithCallback(std::move(callback)))
        return false;
    for (MenuItem* item : items)
        addSubItem(item);
    return true;
}

MenuItemToggle::~MenuItemToggle()
{
    for (MenuItem* item : items_)
        item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item)
        return;
    item->retain();
    items_.push_back(item);
    // index_ is -1 until the first sub item arrives, which is then shown at once; later ones only
    // join the list.
    if (index_ < 0)
        setSelectedIndex(0);
}

MenuItem* MenuItemToggle::selectedItem() const
{
    return index_ >= 0 ? items_[static_cast<std::size_t>(index_)] : nullptr;
}

void MenuItemToggle::setSelectedIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(items_.size()) || index == index_)
        return;
    // The old sub item outlives its removal because items_ still holds a reference to it.
    if (MenuItem* old = selectedItem())
        removeChild(old, false);
    index_ = index;
    MenuItem* item = items_[static_cast<std::size_t>(index)];
    addChild(item);
    const Size size = item->contentSize();
    setContentSize(size);
    // With a centred anchor this puts the sub item's corner on ours: one of 60 by 20 goes to (30,
    // 10).
    item->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = selectedItem())
        item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = selectedItem())
        item->unselected();
}

void MenuItemToggle::activate()
{
    // Wraps round, so three sub items go 0, 1, 2, 0; the empty test keeps the divisor from being
    // zero. Menu calls unselected() before activate(), so the outgoing sub item is back at rest
    // before it is swapped out.
    if (isEnabled() && !items_.empty())
        setSelectedIndex((index_ + 1) % static_cast<int>(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : items_)
        item->setEnabled(enabled);
}

void MenuItemToggle::setColor(Color3B color)
{
    MenuItem::setColor(color);
    for (MenuItem* item : items_)
        item->setColor(color);
}

void MenuItemToggle::setOpacity(std::uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    for (MenuItem* item : items_)
        item->setOpacity(opacity);
}

} // namespace engine
