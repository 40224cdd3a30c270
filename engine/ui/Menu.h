#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/TouchClaimer.h"

#include <initializer_list>
#include <vector>

namespace engine {

class MenuItem;

// A layer of menu items. While running it is a swallowing targeted touch handler: a touch
// that begins on an enabled, visible item of an enabled, visible menu belongs to the menu
// for its whole life and never reaches the layers. The first such finger drives selection:
// the item under it is selected, unselected when the finger slides off, selected again when
// it slides back, and activated (after being unselected) when the finger lifts over it.
// Further fingers that land on items while one is tracked are claimed and ignored.
//
// Created at the centre of the screen with the anchor ignored, so items placed at (0, 0)
// sit in the middle; setPosition moves that origin.
class Menu : public Layer, public TouchClaimer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Stack the items top to bottom (first item on top) or left to right, padding points
    // apart, the whole group centred on the menu's origin.
    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);

    MenuItem* selectedItem() const { return selected_; }

    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;

    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;

private:
    MenuItem* itemAt(Vec2 world) const;
    void select(MenuItem* item);
    std::vector<MenuItem*> items() const;

    MenuItem* selected_ = nullptr; // retained while selected
    int trackedId_ = 0;
    bool tracking_ = false;
    bool enabled_ = true;
};

} // namespace engine
