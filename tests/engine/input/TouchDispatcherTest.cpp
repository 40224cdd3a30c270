/*
 * Feeds a touch dispatcher made-up fingers, back keys and tilt, and checks which handlers hear of
 * them and in what order. The touch handlers write each call to a journal as name, event and
 * finger id, and tests compare the whole journal, so an extra call fails just as a missing one
 * does. Targeted handlers are asked first, one touch at a time, and returning true from touchBegan
 * claims that touch's later events. Standard handlers then get the remaining touches as a set.
 * Handlers are registered by raw pointer and have to be removed before they are destroyed while
 * the dispatcher is still in use.
 */
#include "engine/input/TouchDispatcher.h"
#include "../AllocationCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One shared journal so tests can check the order calls arrived in across handlers.
using Journal = std::vector<std::string>;

// Joins the ids with commas, so one entry such as "layer.began4,6" proves that both touches came
// in a single call.
std::string ids(const TouchSet& set)
{
    std::string out;
    for (Touch* t : set) {
        if (!out.empty())
            out += ',';
        out += std::to_string(t->id);
    }
    return out;
}

// Claims touches in the half-open strip [minX, maxX).
struct Button : TargetedTouchHandler {
    Button(std::string n, Journal& j, float lo = 0, float hi = 1e9f)
        : name(std::move(n)), journal(j), minX(lo), maxX(hi)
    {
    }
    // Writes the entry before deciding, so a refused touch shows up in the journal too. The hook
    // runs before the answer is returned, which lets a test change the dispatcher while it is
    // still handing out this touch.
    bool touchBegan(Touch& t) override
    {
        journal.push_back(name + ".began" + std::to_string(t.id));
        if (onBegan)
            onBegan();
        return t.location.x >= minX && t.location.x < maxX;
    }
    void touchMoved(Touch& t) override { journal.push_back(name + ".moved" + std::to_string(t.id)); }
    void touchEnded(Touch& t) override
    {
        journal.push_back(name + ".ended" + std::to_string(t.id));
        if (onEnded)
            onEnded();
    }
    void touchCancelled(Touch& t) override { journal.push_back(name + ".cancelled" + std::to_string(t.id)); }

    std::string name;
    Journal& journal;
    float minX, maxX;
    std::function<void()> onBegan, onEnded;
};

struct LayerHandler : StandardTouchHandler {
    LayerHandler(std::string n, Journal& j) : name(std::move(n)), journal(j) {}
    void touchesBegan(const TouchSet& s) override { journal.push_back(name + ".began" + ids(s)); }
    void touchesMoved(const TouchSet& s) override { journal.push_back(name + ".moved" + ids(s)); }
    void touchesEnded(const TouchSet& s) override { journal.push_back(name + ".ended" + ids(s)); }
    void touchesCancelled(const TouchSet& s) override { journal.push_back(name + ".cancelled" + ids(s)); }
    std::string name;
    Journal& journal;
};

struct Back : KeypadHandler {
    explicit Back(int& count) : hits(count) {}
    void keyBackClicked() override { ++hits; }
    int& hits;
};

struct Tilt : AccelerometerHandler {
    void didAccelerate(const Acceleration& a) override { seen.push_back(a.x); }
    std::vector<double> seen;
};

// These three send an event with one finger by passing the addresses of their own parameters as
// arrays of length one. Those pointers are good only for the duration of the call.
void begin(TouchDispatcher& d, int id, float x, float y = 10) { d.touchesBegin(1, &id, &x, &y); }
void move(TouchDispatcher& d, int id, float x, float y = 10) { d.touchesMove(1, &id, &x, &y); }
void end(TouchDispatcher& d, int id, float x, float y = 10) { d.touchesEnd(1, &id, &x, &y); }

} // namespace

TEST(TouchDispatcher, SwallowedTouchNeverReachesLayersOthersDo)
{
    Journal j;
    TouchDispatcher d;
    Button menu("menu", j, 0, 100);
    LayerHandler layer("layer", j);
    // The layer is registered first and the menu still gets the touch first, so the kind of
    // handler decides here, not the order of registration.
    d.addStandardHandler(&layer, 0);
    d.addTargetedHandler(&menu, -128, true);

    begin(d, 1, 50);
    move(d, 1, 60);
    end(d, 1, 60);
    EXPECT_EQ(j, (Journal{"menu.began1", "menu.moved1", "menu.ended1"}));

    j.clear();
    // 300 lies outside the menu's strip, so the menu is asked, refuses, and the touch falls to the
    // layer for good.
    begin(d, 2, 300);
    move(d, 2, 50); // sliding onto the menu later does not hand the touch over
    end(d, 2, 50);
    EXPECT_EQ(j, (Journal{"menu.began2", "layer.began2", "layer.moved2", "layer.ended2"}));
}

TEST(TouchDispatcher, PriorityOrderThenNewestFirst)
{
    Journal j;
    TouchDispatcher d;
    // The lower bound equals the default upper bound of 1e9, so the strip is empty. Each button
    // refuses, and the touch is offered on down the list.
    Button a("a", j, 1e9f), b("b", j, 1e9f), c("c", j, 1e9f);
    d.addTargetedHandler(&a, 0, true);
    d.addTargetedHandler(&b, -128, true);
    d.addTargetedHandler(&c, -128, true);
    begin(d, 1, 5);
    // Lower numbers go first, so both handlers at -128 come before the one at 0. Of those two, c
    // was added later and is asked before b.
    EXPECT_EQ(j, (Journal{"c.began1", "b.began1", "a.began1"}));
}

TEST(TouchDispatcher, NonSwallowingClaimSharesWithLayersButNotOtherButtons)
{
    Journal j;
    TouchDispatcher d;
    Button first("first", j), second("second", j);
    LayerHandler layer("layer", j);
    // Registered without swallowing. The claim still ends the search among targeted handlers, so
    // second is not asked although its strip covers the touch.
    d.addTargetedHandler(&first, -10, false);
    d.addTargetedHandler(&second, 0, true);
    d.addStandardHandler(&layer, 0);
    begin(d, 1, 5);
    end(d, 1, 5);
    EXPECT_EQ(j, (Journal{"first.began1", "layer.began1", "first.ended1", "layer.ended1"}));
}

TEST(TouchDispatcher, LayersGetTheUnclaimedTouchesOfAnEventAsOneSet)
{
    Journal j;
    TouchDispatcher d;
    Button menu("menu", j, 0, 100);
    LayerHandler layer("layer", j);
    d.addTargetedHandler(&menu, -128, true);
    d.addStandardHandler(&layer, 0);

    const int ids[3] = {4, 5, 6};
    // Only finger 5, at x 50, falls into the menu's strip of 0 to 100.
    const float xs[3] = {200, 50, 300}, ys[3] = {1, 1, 1};
    d.touchesBegin(3, ids, xs, ys);
    d.touchesEnd(3, ids, xs, ys);
    // The menu is asked about all three fingers before the layer hears anything, and the layer
    // then gets 4 and 6 in one call.
    EXPECT_EQ(
        j, (Journal{"menu.began4", "menu.began5", "menu.began6", "layer.began4,6", "menu.ended5", "layer.ended4,6"}));
}

TEST(TouchDispatcher, TracksTenFingersAndIgnoresMoreAndUnknownIds)
{
    Journal j;
    TouchDispatcher d;
    LayerHandler layer("layer", j);
    d.addStandardHandler(&layer, 0);
    // Ids 0 to 9 take all ten places, so id 10 is turned away.
    for (int id = 0; id < 11; ++id)
        begin(d, id, 1);
    EXPECT_EQ(d.activeTouchCount(), TouchDispatcher::kMaxTouches);
    j.clear();
    end(d, 10, 1); // the eleventh never started
    move(d, 42, 1);
    EXPECT_TRUE(j.empty());
    for (int id = 0; id < 10; ++id)
        end(d, id, 1);
    EXPECT_EQ(d.activeTouchCount(), 0);
}

TEST(TouchDispatcher, ReusedIdWithoutEndCancelsTheOldTouchFirst)
{
    Journal j;
    TouchDispatcher d;
    Button menu("menu", j);
    d.addTargetedHandler(&menu, -128, true);
    begin(d, 1, 5);
    begin(d, 1, 6);
    // The cancel closes the first touch with its claimer before the same id begins again, so each
    // began the menu claimed is either closed or still active.
    EXPECT_EQ(j, (Journal{"menu.began1", "menu.cancelled1", "menu.began1"}));
    EXPECT_EQ(d.activeTouchCount(), 1);
}

TEST(TouchDispatcher, HandlersRemovedDuringDispatchGetNothingMore)
{
    Journal j;
    TouchDispatcher d;
    // The empty strip makes first refuse the touch, so without the removals it would go on to
    // second and then to the layer.
    Button first("first", j, 1e9f), second("second", j);
    LayerHandler layer("layer", j);
    d.addTargetedHandler(&first, -10, true);
    d.addTargetedHandler(&second, 0, true);
    d.addStandardHandler(&layer, 0);
    first.onBegan = [&] {
        d.removeHandler(&second);
        d.removeHandler(&layer);
    };

    begin(d, 1, 5);
    EXPECT_EQ(j, (Journal{"first.began1"}));
}

TEST(TouchDispatcher, ClaimerDestroyedMidTouchIsNotCalledAgain)
{
    Journal j;
    TouchDispatcher d;
    auto* menu = new Button("menu", j);
    LayerHandler layer("layer", j);
    d.addTargetedHandler(menu, -128, true);
    d.addStandardHandler(&layer, 0);
    begin(d, 1, 5);
    // Removal has to come before the delete, because the dispatcher holds only a raw pointer.
    d.removeHandler(menu);
    delete menu;
    move(d, 1, 6);
    end(d, 1, 6);
    // The finger stays taken after its claimer has gone: the layer gets neither the move nor the
    // end of a touch it never saw begin.
    EXPECT_EQ(j, (Journal{"menu.began1"}));
}

TEST(TouchDispatcher, CallbackReplacingTheScreenSwapsHandlersSafely)
{
    Journal j;
    TouchDispatcher d;
    Button oldMenu("old", j);
    Button newMenu("new", j);
    LayerHandler oldLayer("oldLayer", j);
    d.addTargetedHandler(&oldMenu, -128, true);
    d.addStandardHandler(&oldLayer, 0);
    oldMenu.onEnded = [&] {
        d.removeHandler(&oldMenu);
        d.removeHandler(&oldLayer);
        d.addTargetedHandler(&newMenu, -128, true);
    };
    const int ids[2] = {1, 2};
    const float xs[2] = {5, 6}, ys[2] = {0, 0};
    d.touchesBegin(2, ids, xs, ys);
    d.touchesEnd(2, ids, xs, ys);
    // The end of finger 1 swaps the handlers, so the end of finger 2 reaches nobody. The old menu
    // is gone by then, and the new one never claimed that finger.
    EXPECT_EQ(j, (Journal{"old.began1", "old.began2", "old.ended1"}));

    j.clear();
    begin(d, 3, 5);
    EXPECT_EQ(j, (Journal{"new.began3"}));
}

TEST(TouchDispatcher, RemovingAnObjectDropsAllItsRegistrations)
{
    // With two handler bases, the pointers registered for this object can differ in address, yet a
    // single removal has to find both entries.
    struct Both : StandardTouchHandler, TargetedTouchHandler {
        bool touchBegan(Touch&) override
        {
            ++claims;
            // Refusing keeps the touch free for the layer side, so a leftover registration of
            // either kind would be counted.
            return false;
        }
        void touchesBegan(const TouchSet&) override { ++layerCalls; }
        int claims = 0, layerCalls = 0;
    } both;
    TouchDispatcher d;
    d.addStandardHandler(&both, 0);
    d.addTargetedHandler(&both, 0, true);
    d.removeHandler(&both);
    begin(d, 1, 5);
    EXPECT_EQ(both.claims + both.layerCalls, 0);
}

TEST(TouchDispatcher, DisablingCancelsTouchesAndDropsEvents)
{
    Journal j;
    TouchDispatcher d;
    Button menu("menu", j, 0, 100);
    LayerHandler layer("layer", j);
    Tilt tilt;
    int backs = 0;
    Back back(backs);
    d.addTargetedHandler(&menu, -128, true);
    d.addStandardHandler(&layer, 0);
    d.addAccelerometerHandler(&tilt);
    d.addKeypadHandler(&back);
    begin(d, 1, 50);
    begin(d, 2, 200);
    j.clear();

    d.setEnabled(false);
    // Each finger is cancelled with whoever had it: finger 1 with the menu that claimed it, finger
    // 2 with the layer.
    EXPECT_EQ(j, (Journal{"menu.cancelled1", "layer.cancelled2"}));
    j.clear();
    begin(d, 3, 50);
    d.dispatchAcceleration({0.5, 0, 0, 0});
    d.dispatchBackKey();
    d.setEnabled(true);
    move(d, 1, 60); // fingers cancelled while disabled stay forgotten
    end(d, 2, 60);
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(tilt.seen.empty());
    EXPECT_EQ(backs, 0);
}

TEST(TouchDispatcher, DisablingInsideAnEndCallbackClosesEveryFingerOnce)
{
    Journal j;
    TouchDispatcher d;
    Button menu("menu", j, 0, 100);
    LayerHandler layer("layer", j);
    d.addTargetedHandler(&menu, -128, true);
    d.addStandardHandler(&layer, 0);
    // Finger 1 is already being ended when this runs, so it must not be cancelled as well, while
    // finger 2 still needs its cancel.
    menu.onEnded = [&] { d.setEnabled(false); };
    begin(d, 1, 50);
    begin(d, 2, 200);
    j.clear();
    end(d, 1, 50);
    EXPECT_EQ(j, (Journal{"menu.ended1", "layer.cancelled2"}));
    EXPECT_EQ(d.activeTouchCount(), 0);
}

TEST(TouchDispatcher, BackKeyGoesToTheNewestKeypadHandlerOnly)
{
    int first = 0, second = 0;
    Back a(first), b(second);
    TouchDispatcher d;
    d.addKeypadHandler(&a);
    d.addKeypadHandler(&b);
    d.dispatchBackKey();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Once the newest handler is gone, the back key falls to the one added before it.
    d.removeKeypadHandler(&b);
    d.dispatchBackKey();
    EXPECT_EQ(first, 1);
}

TEST(TouchDispatcher, AccelerationReachesEveryHandler)
{
    Tilt a, b;
    TouchDispatcher d;
    d.addAccelerometerHandler(&a);
    d.addAccelerometerHandler(&b);
    d.dispatchAcceleration({0.25, 0, 0, 0});
    d.removeAccelerometerHandler(&a);
    d.dispatchAcceleration({-0.5, 0, 0, 0});
    // The values are exact binary fractions, so comparing doubles for equality is sound here.
    EXPECT_EQ(a.seen, (std::vector<double>{0.25}));
    EXPECT_EQ(b.seen, (std::vector<double>{0.25, -0.5}));
}

TEST(TouchDispatcher, DispatchAllocatesNothing)
{
    Journal j;
    // The menu adds four entries a frame, 800 in all, so the vector never grows while allocations
    // are counted. The entries are short enough for the usual small string storage.
    j.reserve(100000);
    TouchDispatcher d;
    Button menu("menu", j, 0, 100);
    LayerHandler layer("layer", j);
    d.addTargetedHandler(&menu, -128, true);
    d.addStandardHandler(&layer, 0);
    struct Quiet : StandardTouchHandler {
    } quiet;
    // A layer that writes nothing takes over, which keeps standard handlers in the measured path
    // without building strings for them.
    d.removeHandler(&layer);
    d.addStandardHandler(&quiet, 0);

    const int ids[2] = {1, 2};
    float xs[2] = {50, 300}, ys[2] = {10, 10};
    const long before = alloc_count::now();
    for (int frame = 0; frame < 200; ++frame) {
        d.touchesBegin(2, ids, xs, ys);
        xs[1] += 1.0f;
        d.touchesMove(2, ids, xs, ys);
        d.touchesEnd(2, ids, xs, ys);
    }
    EXPECT_EQ(alloc_count::now() - before, 0);
}
