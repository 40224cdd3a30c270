/*
 * Turns the touches of one tracked finger into at most one activation, and lays the items out in a
 * column or a row. touchBegan picks the item under the finger and stores the touch id, touchMoved
 * shifts the selection as the finger slides, and touchEnded or touchCancelled closes the tracking;
 * of these only touchEnded can fire an item. They share tracking_, trackedId_ and selected_, and
 * selected_ is changed only through select() so that its reference stays right. Claiming runs from
 * onEnter to onExit, and onExit drops a press still in progress.
 */
#include "engine/ui/Menu.h"

#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithItems(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    if (menu->initWithItems(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    const Size win = Director::shared().winSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(win.width * 0.5f, win.height * 0.5f);
    // z follows the order of the list, so where two items overlap the later one is drawn above and
    // itemAt finds it first. Null entries use up no z.
    int z = 0;
    for (MenuItem* item : items)
        if (item)
            addChild(item, z++);
    return true;
}

// Read from the children on each call, in drawing order, which the align methods take as the
// layout order. Children that are not menu items are left out.
std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> out;
    for (Node* child : children())
        if (auto* item = dynamic_cast<MenuItem*>(child))
            out.push_back(item);
    return out;
}

void Menu::setEnabled(bool enabled) { enabled_ = enabled; }

void Menu::onEnter()
{
    Layer::onEnter();
    startClaiming();
}

void Menu::onExit()
{
    stopClaiming();
    // Must come before select(nullptr), which gives up the reference that keeps the item alive for
    // this call.
    if (selected_)
        selected_->unselected();
    select(nullptr);
    tracking_ = false;
    Layer::onExit();
}

MenuItem* Menu::itemAt(Vec2 world) const
{
    // Topmost first: children are kept in drawing order.
    const std::vector<Node*>& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world))
            return item;
    }
    return nullptr;
}

// Moves the reference only; the callers tell the items themselves through selected() and
// unselected().
void Menu::select(MenuItem* item) { setRetained(selected_, item); }

bool Menu::touchBegan(Touch& touch)
{
    if (!enabled_ || !isVisibleInTree())
        return false;
    MenuItem* item = itemAt(touch.location);
    if (!item)
        return false;
    // With finger 7 tracked, finger 9 on an item is claimed too, but trackedId_ stays 7, so the
    // later events of 9 stop at the id checks.
    if (tracking_)
        return true;
    tracking_ = true;
    trackedId_ = touch.id;
    select(item);
    item->selected();
    return true;
}

void Menu::touchMoved(Touch& touch)
{
    if (!tracking_ || touch.id != trackedId_)
        return;
    MenuItem* item = itemAt(touch.location);
    if (item == selected_)
        return;
    if (selected_)
        selected_->unselected();
    // Off every item this stores null, while tracking_ stays true so that the finger can slide
    // back on.
    select(item);
    if (item)
        item->selected();
}

void Menu::touchEnded(Touch& touch)
{
    if (!tracking_ || touch.id != trackedId_)
        return;
    // Cleared ahead of the early return, so a finger lifted off every item still leaves the menu
    // ready for the next touch.
    tracking_ = false;
    MenuItem* item = selected_;
    if (!item)
        return;
    // The lift may come without a last move: only a finger that leaves over the item fires it.
    const bool over = itemAt(touch.location) == item;
    // The callback may tear the menu down; hold both until it returns.
    retain();
    item->retain();
    select(nullptr);
    item->unselected();
    // A menu switched off while the finger was down (an overlay came up) fires nothing.
    if (enabled_ && over)
        item->activate();
    item->release();
    release();
}

void Menu::touchCancelled(Touch& touch)
{
    if (!tracking_ || touch.id != trackedId_)
        return;
    tracking_ = false;
    if (MenuItem* item = selected_) {
        // select(nullptr) drops the menu's own reference, so a local one holds the item through
        // unselected().
        item->retain();
        select(nullptr);
        item->unselected();
        item->release();
    }
}

void Menu::alignItemsVertically(float padding)
{
    const std::vector<MenuItem*> list = items();
    if (list.empty())
        return;
    // The loop adds one padding per item, one more than there are gaps, hence the negative start.
    // Two items 40 high with padding 5 give -5 + 45 + 45 = 85, so y starts at 42.5 and the centres
    // land at 22.5 and -22.5.
    float height = -padding;
    for (MenuItem* item : list)
        height += item->contentSize().height * item->scaleY() + padding;
    float y = height * 0.5f;
    for (MenuItem* item : list) {
        const float h = item->contentSize().height * item->scaleY();
        item->setPosition(0.0f, y - h * 0.5f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding)
{
    const std::vector<MenuItem*> list = items();
    if (list.empty())
        return;
    float width = -padding;
    for (MenuItem* item : list)
        width += item->contentSize().width * item->scaleX() + padding;
    // Starts at the left edge and grows rightwards: widths 30 and 50 with padding 10 make 90, so x
    // runs from -45 and the centres are -30 and 20.
    float x = -width * 0.5f;
    for (MenuItem* item : list) {
        const float w = item->contentSize().width * item->scaleX();
        item->setPosition(x + w * 0.5f, 0.0f);
        x += w + padding;
    }
}

} // namespace engine
