#pragma once

#include "engine/ui/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Cycles through sub items (on / off, say), showing one at a time. Activation first moves
// to the next sub item and then calls the toggle's callback, so the callback reads the new
// selectedIndex(). The sub items' own callbacks are not called. Pressing, releasing and
// enabling are passed on to the sub items.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(std::initializer_list<MenuItem*> items, Callback callback = {});
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, Callback callback = {});
    bool initWithItems(const std::vector<MenuItem*>& items, Callback callback);
    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& subItems() const { return items_; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(int index);
    int selectedIndex() const { return index_; }
    MenuItem* selectedItem() const;

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;
    void setColor(Color3B color) override;
    void setOpacity(std::uint8_t opacity) override;

protected:
    MenuItemToggle() = default;

private:
    std::vector<MenuItem*> items_; // retained
    int index_ = -1;
};

} // namespace engine
