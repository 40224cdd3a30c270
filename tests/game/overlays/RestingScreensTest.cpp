#include "OverlayStage.h"

#include "driving/Autoplay.h"
#include "menus/PurchaseLayer.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"

#include <functional>

namespace {

// Screens that come to rest draw nothing until something changes; the live ones draw every
// frame. Counted on the headless device, over a second after each screen has settled.
class RestingScreensTest : public OverlayStage {
protected:
    struct Count {
        unsigned drawn = 0; // frames drawn and presented
        unsigned draws = 0; // device draw calls
    };
    Count overASecond()
    {
        platform().countingDevice().resetStats();
        const unsigned drawnBefore = engine::Director::shared().drawnFrames();
        const unsigned presentedBefore = platform().framesPresented();
        seconds(1.0f);
        const unsigned drawn = engine::Director::shared().drawnFrames() - drawnBefore;
        EXPECT_EQ(drawn, platform().framesPresented() - presentedBefore) << "a frame presented undrawn";
        return {drawn, platform().countingDevice().stats().drawCalls};
    }
};

TEST_F(RestingScreensTest, StaticScreensStopDrawingAndLiveOnesDrawEveryFrame)
{
    struct Case {
        const char* name;
        std::function<void()> open;
        bool live;
    };
    const Case cases[] = {
        {"driving", [this] { drive(3); }, true},
        {"main menu", [] { show(mainMenuLayer::scene()); }, true},
        {"pause",
         [this] {
             drive(3);
             seconds(0.5f);
             press(hud()->pauseButton);
         },
         false},
        {"result of a run driven to its end",
         [this] {
             Autoplay::attach(drive(1));
             for (int s = 0; s < 100 && !hud()->getChildByTag(mainSceneHud::kResultTag); ++s)
                 seconds(1.0f);
             ASSERT_NE(hud()->getChildByTag(mainSceneHud::kResultTag), nullptr);
         },
         false},
        {"level selection", [] { show(levelLayer::scene()); }, false},
        {"shop", [] { show(PurchaseLayer::scene()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.open();
        // Whatever slides or fades in has landed by then, and the pause overlay's idle
        // advert (after 5 s) has come.
        seconds(6.0f);
        const Count rest = overASecond();
        if (c.live) {
            EXPECT_EQ(rest.drawn, 60u);
            EXPECT_GT(rest.draws, 60u);
        } else {
            EXPECT_EQ(rest.drawn, 0u);
            EXPECT_EQ(rest.draws, 0u);
        }
    }
}

TEST_F(RestingScreensTest, ATouchOrAChangeOnARestingScreenDrawsItOnce)
{
    show(levelLayer::scene());
    seconds(2.0f);
    const unsigned before = engine::Director::shared().drawnFrames();
    touchDown({5, 5});
    frames(3);
    EXPECT_EQ(engine::Director::shared().drawnFrames(), before + 1);
    touchUp({5, 5});
    find<levelLayer>()->setPosition(1, 0);
    frames(3);
    EXPECT_EQ(engine::Director::shared().drawnFrames(), before + 2);
}

} // namespace
