/*
 * Sends the application to the background and back at chosen moments of a driving scene, then
 * reads the recorded host calls and the shared game manager to see what the return brings: an
 * advert, a skipped advert or the pause overlay. The order of steps matters, because
 * skipForegroundAd becomes set while the result overlay is up and the next return uses it up.
 */
#include "ScreenStage.h"

#include "app/GameApplication.h"
#include "driving/mainSceneLayer.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/PauseLayer.h"
#include "overlays/mainSceneHud.h"

namespace {

class ForegroundAdvertTest : public ScreenStage {
protected:
    void backAndForth()
    {
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        frames(2);
    }

    GameApplication app;
};

// The result overlay's own interstitial must not be followed by the host's return advert;
// once the overlay is gone, the return advert is asked for again.
TEST_F(ForegroundAdvertTest, ResultOverlaySkipsOneReturnAdvert)
{
    game().currentLevel = 2;
    show(mainSceneLayer::scene2());
    endRunQuietly(find<mainSceneLayer>());
    find<mainSceneHud>()->showPassLayer(fixture::runEnding(2, simulation::Outcome::TimedOut));

    backAndForth();
    EXPECT_EQ(host.count("showCB"), 1) << "within the first two seconds the return advert comes";

    // These 126 frames follow the two of backAndForth, enough for the overlay to ask for its
    // interstitial but not yet to show it.
    seconds(2.1f);
    ASSERT_TRUE(game().skipForegroundAd);
    ASSERT_EQ(host.calls().back().name, "hasGS");
    ASSERT_EQ(host.calls().back().code, 5) << "the interstitial was asked for";
    seconds(1.0f);
    EXPECT_EQ(host.count("showIT"), 1);
    backAndForth();
    EXPECT_EQ(host.count("showCB"), 1) << "skipped once after the interstitial";
    EXPECT_FALSE(game().skipForegroundAd);
    EXPECT_NE(find<PassLevelLayer>(), nullptr);
    EXPECT_EQ(find<PauseLayer>(), nullptr) << "an ended run comes back without the pause overlay";

    backAndForth();
    EXPECT_EQ(host.count("showCB"), 2);
}

TEST_F(ForegroundAdvertTest, ReturningDuringARunComesBackPausedAndTheBackKeyResumes)
{
    game().currentLevel = 2;
    show(mainSceneLayer::scene2());
    // 78 frames, past the 1.2 s in which a screen ignores the back key.
    seconds(1.3f);
    backAndForth();
    ASSERT_NE(find<PauseLayer>(), nullptr);
    EXPECT_TRUE(game().paused);
    backKey();
    EXPECT_EQ(find<PauseLayer>(), nullptr);
    EXPECT_FALSE(game().paused);
    // Removing the overlay is not enough: the level layer's own scheduler and actions must run
    // again.
    EXPECT_FALSE(find<mainSceneLayer>()->isSchedulerAndActionsPaused());
}

} // namespace
