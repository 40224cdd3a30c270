/*
 * Moves a focus ring among menu items and checks by tag which one it lands on, what a press runs
 * and where the ring is drawn. The fixtures build a scene of menus, run it, and only then install
 * the ring as the director's overlay node. Tests call the ring's move, press and update directly,
 * so no frames need to pass. One fixture has a grid on a single screen along with items that must
 * be skipped; the other has a strip two screens wide that scrolls when the focus runs off its
 * edge.
 */
#include "UiFixture.h"

#include "engine/base/RedrawFlag.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"

#include <array>
#include <string>

using namespace engine;

namespace {

// A strip of two pages that scrolls by a whole screen when the ring runs off its edge.
class Strip : public Layer, public FocusScroller {
public:
    static Strip* create() { return createAutoreleased<Strip>(); }
    // The result tells whether the strip moved. Going right shifts the strip left by a screen, so
    // its x is either 0 or -480.
    bool scrollFocus(FocusMove move) override
    {
        const float page = move == FocusMove::Right ? -480.0f : move == FocusMove::Left ? 480.0f : 0.0f;
        const float x = position().x + page;
        // Refuses moves that are not sideways and those past either end: Right from -480 would
        // give -960, and Left from 0 would give 480.
        if (page == 0.0f || x > 0.0f || x < -480.0f)
            return false;
        setPosition(x, 0.0f);
        return true;
    }
};

// Six 60 x 40 items in two rows of three (centres x 100, 240, 380; y 220, 100), and items a
// finger could not tap: in a hidden menu, in a disabled menu, off the screen.
class FocusRingTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        scene_ = Scene::create();
        Menu* grid = Menu::create();
        // With the menu at the origin, the positions of its items are also their screen positions.
        grid->setPosition(0.0f, 0.0f);
        for (int i = 0; i < 6; ++i) {
            items[i] = item(i);
            // The remainder picks the column and the first three items form the upper row: item 4
            // gets x 100 + 140 * 1 = 240 and y 100.
            items[i]->setPosition(100.0f + 140.0f * static_cast<float>(i % 3), i < 3 ? 220.0f : 100.0f);
            grid->addChild(items[i]);
        }
        scene_->addChild(grid);
        // Both menus put an item with tag 10 in the middle of the screen, between the rows, where
        // a search that failed to skip it would find it.
        for (bool hidden : {true, false}) {
            Menu* other = Menu::create({item(10)});
            other->setPosition(240.0f, 160.0f);
            if (hidden)
                other->setVisible(false);
            else
                other->setEnabled(false);
            scene_->addChild(other);
        }
        scene_->addChild(Menu::create({[&] {
            MenuItem* away = item(11);
            away->setPosition(400.0f, 0.0f); // centre at x 640: off the screen
            return away;
        }()}));
        Director::shared().runWithScene(scene_);
        ring = FocusRing::create();
        Director::shared().setOverlayNode(ring);
        // By now the scene owns the menus and they own their items, so the raw pointers kept here
        // stay good after the pool lets go.
        AutoreleasePool::shared().drain();
    }

    MenuItem* item(int id)
    {
        // Each press adds the item's tag to the string, which shows both which items ran and in
        // what order.
        MenuItem* m = MenuItemSprite::create(box(60, 40), box(60, 40), box(60, 40),
                                             [this, id](MenuItem*) { pressed += std::to_string(id); });
        m->setTag(id);
        return m;
    }

    // Gives -1 when nothing has the focus, a value no item here uses as its tag.
    int focusedTag() const { return ring->focused() ? ring->focused()->tag() : -1; }

    Scene* scene_ = nullptr;
    FocusRing* ring = nullptr;
    std::array<MenuItem*, 6> items{};
    std::string pressed;
};

TEST_F(FocusRingTest, AHiddenRingOnlyShowsItselfOnTheFirstMoveOrPress)
{
    EXPECT_FALSE(ring->isShown());
    EXPECT_TRUE(ring->move(FocusMove::Right));
    EXPECT_TRUE(ring->isShown());
    EXPECT_EQ(focusedTag(), 0) << "the first item in reading order";
    ring->setShown(false);
    // Pressing a hidden ring only brings it back and reports false, so the item's callback does
    // not run until the second press.
    EXPECT_FALSE(ring->press());
    EXPECT_EQ(pressed, "");
    EXPECT_TRUE(ring->press());
    EXPECT_EQ(pressed, "0");
}

TEST_F(FocusRingTest, ArrowsGoToTheNearestItemThatWay)
{
    ring->setShown(true);
    ring->focus(items[1]);
    // The expected tag is the one focused after the move. Where nothing lies that way the focus
    // stays: Right from 2 gives 2, and Up from 0 gives 0.
    struct Case {
        FocusMove move;
        int expected;
    };
    // From 1 (top middle): each move, taken one after another.
    for (const Case c :
         {Case{FocusMove::Right, 2}, Case{FocusMove::Right, 2}, Case{FocusMove::Down, 5}, Case{FocusMove::Left, 4},
          Case{FocusMove::Left, 3}, Case{FocusMove::Up, 0}, Case{FocusMove::Up, 0}, Case{FocusMove::Right, 1}}) {
        ring->move(c.move);
        EXPECT_EQ(focusedTag(), c.expected);
    }
}

TEST_F(FocusRingTest, NextAndPreviousGoInReadingOrderPastWhatCannotBeTapped)
{
    ring->setShown(true);
    std::string order;
    // Seven moves over six items: the first lands on 0 and the seventh comes back to it. Reaching
    // tag 10 or 11 would put extra digits into the string.
    for (int i = 0; i < 7; ++i) {
        ring->move(FocusMove::Next);
        order += std::to_string(focusedTag());
    }
    EXPECT_EQ(order, "0123450") << "only the grid: it wraps round";
    ring->move(FocusMove::Previous);
    EXPECT_EQ(focusedTag(), 5);
}

TEST_F(FocusRingTest, ThePreferredItemTakesTheFocusWhenTheFocusedOneGoes)
{
    ring->setShown(true);
    items[4]->preferFocus();
    // Updating by hand with no time passed lets the ring look again at which item should have the
    // focus.
    ring->update(0.0f);
    EXPECT_EQ(focusedTag(), 4);
    items[2]->preferFocus();
    items[4]->setVisible(false);
    // Clears what earlier changes, such as hiding the item, may have raised, so a raised flag
    // below can only come from the ring's update.
    RedrawFlag::take();
    ring->update(0.0f);
    EXPECT_TRUE(RedrawFlag::isRaised()) << "the ring moved: the frame must be drawn";
    EXPECT_EQ(focusedTag(), 2) << "the newest preference wins";
    // Item 4 is still hidden, so now neither of the preferred items can take the focus.
    items[2]->setEnabled(false);
    ring->update(0.0f);
    EXPECT_EQ(focusedTag(), 0) << "none preferred left: the first in reading order";
}

TEST_F(FocusRingTest, ATouchHidesTheRingAndStillReachesTheMenu)
{
    ring->setShown(true);
    ring->focus(items[0]);
    // This is the centre of item 5, while the focus is on item 0, so the test can tell the tapped
    // item from the focused one.
    begin(1, 380.0f, 100.0f);
    end(1, 380.0f, 100.0f);
    EXPECT_FALSE(ring->isShown());
    EXPECT_EQ(pressed, "5");
    EXPECT_EQ(focusedTag(), 0) << "the focus waits where it was";
}

TEST_F(FocusRingTest, TheRingSurroundsTheFocusedItemAsDrawn)
{
    ring->focus(items[0]);
    // Scaled after it was focused: the 60 x 40 item now reaches 60 to each side and 40 up and down
    // from (100, 220), and the ring must lie outside that.
    items[0]->setScale(2.0f);
    const Rect r = ring->ringRect();
    EXPECT_LT(r.origin.x, 100.0f - 60.0f);
    EXPECT_GT(r.origin.x + r.size.width, 100.0f + 60.0f);
    EXPECT_LT(r.origin.y, 220.0f - 40.0f);
    EXPECT_GT(r.origin.y + r.size.height, 220.0f + 40.0f);
}

class FocusStripTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Scene* scene = Scene::create();
        strip = Strip::create();
        // One item per page, each in the middle of its page.
        for (int page = 0; page < 2; ++page) {
            MenuItem* m = MenuItemSprite::create(box(60, 40), box(60, 40), box(60, 40), {});
            m->setTag(page);
            Menu* menu = Menu::create({m});
            // The second item's centre is at x 720, off the screen until the strip has moved by
            // -480, which brings it to 240.
            menu->setPosition(240.0f + 480.0f * static_cast<float>(page), 160.0f);
            strip->addChild(menu);
        }
        scene->addChild(strip);
        Director::shared().runWithScene(scene);
        ring = FocusRing::create();
        Director::shared().setOverlayNode(ring);
        ring->setShown(true);
        AutoreleasePool::shared().drain();
    }
    Strip* strip = nullptr;
    FocusRing* ring = nullptr;
};

TEST_F(FocusStripTest, RunningOffTheEdgeScrollsThePageAndGoesOn)
{
    // The ring is shown but has no item yet, so this move takes the one in sight and does not
    // scroll.
    ring->move(FocusMove::Right);
    // Ends the test on null, because the lines below read the tag through this pointer.
    ASSERT_NE(ring->focused(), nullptr);
    EXPECT_EQ(ring->focused()->tag(), 0);
    ring->move(FocusMove::Right);
    EXPECT_EQ(strip->position().x, -480.0f);
    EXPECT_EQ(ring->focused()->tag(), 1);
    ring->move(FocusMove::Right);
    EXPECT_EQ(ring->focused()->tag(), 1) << "no page further: the focus stays";
    ring->move(FocusMove::Left);
    EXPECT_EQ(strip->position().x, 0.0f);
    EXPECT_EQ(ring->focused()->tag(), 0);
}

} // namespace
