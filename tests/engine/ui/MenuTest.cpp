/*
 * Drives a menu and its items with simulated fingers and checks which item lights up, which
 * callback runs and which touches fall through to the layer behind. SetUp builds a small tree of
 * root, menu and item and enters it by hand, since no scene is running. Touches go in through the
 * helpers of UiFixture and come out either as a count in taps or as entries in layer.seen, so a
 * touch claimed by the menu must leave seen untouched. The tests of layout and looks call the
 * items directly.
 */
#include "UiFixture.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"

using namespace engine;

namespace {

class MenuTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        root_ = Node::create();
        // Keeps the root alive past the drain at the end of SetUp; the matching release is in
        // TearDown.
        root_->retain();
        // A 100 x 40 item in the middle of the screen: x 190..290, y 140..180.
        item = MenuItemSprite::create(box(100, 40), box(100, 40), box(100, 40), [this](MenuItem*) { ++taps; });
        menu = Menu::create({item});
        root_->addChild(menu);
        root_->onEnter();
        // Gives up the references that creation left in the pool, so that the parents alone keep
        // menu and item alive. The test that removes the menu from its own callback needs this:
        // with a pooled reference left, the removal would not destroy it.
        AutoreleasePool::shared().drain();
    }
    void TearDown() override
    {
        // The tree leaves the stage and is let go while the director is still set up; the base
        // class resets it afterwards.
        root_->onExit();
        root_->release();
        UiFixture::TearDown();
    }

    Node* root_ = nullptr;
    MenuItemSprite* item = nullptr;
    Menu* menu = nullptr;
    int taps = 0;
};

} // namespace

TEST_F(MenuTest, TouchOnAnItemBelongsToTheMenuOthersReachTheLayer)
{
    begin(1, 240, 160);
    EXPECT_TRUE(item->isSelected());
    move(1, 250, 170);
    end(1, 250, 170);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(layer.seen.empty());

    // The first point decides who owns a finger: (50, 50) is off the item, so the layer gets this
    // touch to its end.
    begin(2, 50, 50);
    move(2, 240, 160); // sliding onto an item later changes nothing
    end(2, 240, 160);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(layer.seen, (std::vector<std::string>{"began2", "moved2", "ended2"}));
}

TEST_F(MenuTest, SlidingOffUnselectsSlidingBackReselectsLiftingActivates)
{
    begin(1, 240, 160);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->selectedImage()->isVisible());
    EXPECT_FALSE(item->normalImage()->isVisible());
    // y 200 is beyond the item's edge at 180, and the finger is still down.
    move(1, 240, 200);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->normalImage()->isVisible());
    // Back inside 190..290 by 140..180, though not where the press began.
    move(1, 200, 150);
    EXPECT_TRUE(item->isSelected());
    end(1, 200, 150);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(taps, 1);

    begin(2, 240, 160);
    move(2, 400, 300);
    end(2, 400, 300); // lifted off the item: no activation
    EXPECT_EQ(taps, 1);

    begin(3, 240, 160);
    // The lift point itself has to be checked against the item, because no move has unselected it
    // before.
    end(3, 400, 300); // lifted off without a move in between
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(layer.seen.empty());
}

TEST_F(MenuTest, HiddenOrDisabledItemsAndMenusDoNotClaim)
{
    // The visibility flag picks how a case shuts its node off: true hides it, false disables it.
    // With the parent hidden, menu and item keep their own visible flags, so the menu has to take
    // its ancestors into account.
    const struct {
        const char* what;
        Node* node;
        bool visibility;
    } cases[] = {
        {"disabled item", item, false}, {"hidden item", item, true},    {"disabled menu", menu, false},
        {"hidden menu", menu, true},    {"hidden parent", root_, true},
    };
    for (const auto& c : cases) {
        layer.seen.clear();
        if (c.visibility)
            c.node->setVisible(false);
        else if (c.node == item)
            item->setEnabled(false);
        else
            menu->setEnabled(false);

        begin(1, 240, 160);
        end(1, 240, 160);
        EXPECT_EQ(taps, 0) << c.what;
        EXPECT_EQ(layer.seen, (std::vector<std::string>{"began1", "ended1"})) << c.what;

        // Sets all the switches back, whichever the case used, so the next case starts from a
        // working menu.
        c.node->setVisible(true);
        item->setEnabled(true);
        menu->setEnabled(true);
    }
    EXPECT_TRUE(item->normalImage()->isVisible());
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImage)
{
    item->setEnabled(false);
    EXPECT_TRUE(item->disabledImage()->isVisible());
    EXPECT_FALSE(item->normalImage()->isVisible());
    // Without a disabled image the item falls back on its normal one, although it is still
    // disabled.
    item->setDisabledImage(nullptr);
    EXPECT_TRUE(item->normalImage()->isVisible());
    item->setColor(Color3B{200, 200, 200});
    EXPECT_EQ(item->normalImage()->color(), (Color3B{200, 200, 200}));
    EXPECT_EQ(item->selectedImage()->color(), (Color3B{200, 200, 200}));
}

TEST_F(MenuTest, SecondFingerOnTheMenuIsSwallowedButIgnored)
{
    // Adds 10 where item adds 1, so the sum tells who fired: 1 means item alone, 11 means both.
    MenuItemSprite* other = MenuItemSprite::create(box(100, 40), nullptr, nullptr, [this](MenuItem*) { taps += 10; });
    other->setPosition(0, -100); // y 40..80
    menu->addChild(other);
    begin(1, 240, 160);
    begin(2, 240, 60);
    EXPECT_FALSE(other->isSelected());
    end(2, 240, 60);
    end(1, 240, 160);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(layer.seen.empty());
}

TEST_F(MenuTest, CallbackThatRemovesTheMenuIsSafe)
{
    item->setCallback([this](MenuItem*) {
        ++taps;
        menu->removeFromParent(); // the last reference goes: the menu dies in here
    });
    begin(1, 240, 160);
    end(1, 240, 160);
    // From here on item and menu point to destroyed objects, so the rest uses only the dispatcher
    // and the layer.
    EXPECT_EQ(taps, 1);
    begin(2, 240, 160); // nothing is listening there any more
    end(2, 240, 160);
    EXPECT_EQ(layer.seen, (std::vector<std::string>{"began2", "ended2"}));
}

TEST_F(MenuTest, TouchCancelledWhenInputIsSwitchedOff)
{
    begin(1, 240, 160);
    // Switching off in mid-press drops the selection at once, and the later lift finds no press to
    // complete.
    dispatcher().setEnabled(false);
    EXPECT_FALSE(item->isSelected());
    dispatcher().setEnabled(true);
    end(1, 240, 160);
    EXPECT_EQ(taps, 0);

    begin(2, 240, 160);
    menu->setEnabled(false); // an overlay came up under the finger
    end(2, 240, 160);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, ToggleAdvancesItsIndexBeforeItsCallback)
{
    std::vector<int> seen;
    MenuItemToggle* toggle = MenuItemToggle::create(
        {MenuItemSprite::create(box(40, 40), nullptr, nullptr), MenuItemSprite::create(box(50, 30), nullptr, nullptr)},
        [&](MenuItem* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->selectedIndex()); });
    toggle->setPosition(0, -100); // around (240, 60)
    menu->addChild(toggle);
    EXPECT_EQ(toggle->selectedIndex(), 0);
    for (int i = 0; i < 3; ++i) {
        begin(1, 240, 60);
        EXPECT_TRUE(toggle->selectedItem()->isSelected());
        end(1, 240, 60);
    }
    // Two entries starting at 0 give 1, 0, 1 over three presses; advancing after the callback
    // would have recorded 0, 1, 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
    // The toggle takes the size of the entry it shows, and that entry is its child while the other
    // waits without a parent.
    EXPECT_EQ(toggle->contentSize(), Size(50, 30));
    EXPECT_EQ(toggle->selectedItem()->parent(), toggle);
    EXPECT_EQ(toggle->subItems()[0]->parent(), nullptr);

    toggle->setSelectedIndex(7); // ignored
    EXPECT_EQ(toggle->selectedIndex(), 1);
}

TEST_F(MenuTest, AlignCentresTheItemsOnTheOrigin)
{
    MenuItemSprite* second = MenuItemSprite::create(box(60, 20), nullptr, nullptr);
    menu->addChild(second);
    menu->alignItemsVertically(10);
    // The column is 40 + 10 + 20 = 70 high, so it starts at y 35: the first centre is 35 - 20 =
    // 15, the second 35 - 40 - 10 - 10 = -25.
    EXPECT_EQ(item->position(), Vec2(0, 15));
    EXPECT_EQ(second->position(), Vec2(0, -25));
    menu->alignItemsHorizontally(10);
    // The row is 100 + 10 + 60 = 170 wide and starts at x -85: the centres are -85 + 50 = -35 and
    // -85 + 100 + 10 + 30 = 55.
    EXPECT_EQ(item->position(), Vec2(-35, 0));
    EXPECT_EQ(second->position(), Vec2(55, 0));
}

TEST_F(MenuTest, LabelItemZoomsWhilePressedAndGreysWhenDisabled)
{
    Sprite* text = box(80, 20);
    MenuItemLabel* label = MenuItemLabel::create(text);
    label->setScale(0.5f);
    // The zoom starts from the scale the label already has, and unselecting must bring back that
    // 0.5 and not 1.
    label->selected();
    EXPECT_FLOAT_EQ(label->scale(), 0.6f);
    label->unselected();
    EXPECT_FLOAT_EQ(label->scale(), 0.5f);
    label->setEnabled(false);
    EXPECT_EQ(text->color(), label->disabledColor());
    label->setEnabled(true);
    EXPECT_EQ(text->color(), kWhite3B);
}
