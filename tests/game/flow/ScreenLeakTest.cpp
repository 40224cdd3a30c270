#include "ScreenStage.h"

#include "driving/mainSceneLayer.h"
#include "menus/ChooseSteerLayer.h"
#include "menus/PurchaseLayer.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "menus/splashLayer.h"
#include "overlays/mainSceneHud.h"

namespace {

class ScreenLeakTest : public ScreenStage {
protected:
    // Objects alive with an empty screen up and no texture cached.
    static std::size_t liveWithEmptyScreen()
    {
        show(engine::Scene::create());
        frames(2);
        engine::TextureCache::shared().removeAll();
        return engine::Ref::liveCount();
    }
};

// Entering and leaving each screen many times, through the fades the game uses, leaves
// nothing behind: every node, action and texture of a screen goes with it.
TEST_F(ScreenLeakTest, EnteringAndLeavingEveryScreenFiftyTimesLeavesNothing)
{
    struct Case {
        const char* name;
        std::function<engine::Scene*()> open;
        std::function<void()> use;
    };
    const Case cases[] = {
        {"splash", &splashLayer::scene,
         [] {
             tap({100, 100});
         }},
        {"main menu", &mainMenuLayer::scene, [] { backKey(); }},
        {"level selection", &levelLayer::scene,
         [] {
             drag({300, 180}, {100, 180}, 3);
         }},
        {"steering choice", &ChooseSteerLayer::scene, [] {}},
        {"shop", &PurchaseLayer::scene,
         [] {
             drag({300, 150}, {100, 150}, 3);
         }},
        {"driving with pause", &mainSceneLayer::scene2, [] { find<mainSceneHud>()->actionPause(); }},
        {"driving with result", &mainSceneLayer::scene2,
         [] { find<mainSceneHud>()->showPassLayer(fixture::runEnding(16, simulation::Outcome::Passed, 300)); }},
    };
    game().currentLevel = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto visit = [&c] {
            engine::Director::shared().replaceSceneWithFade(c.open(), 0.5f);
            seconds(0.6f);
            c.use();
            seconds(1.3f);
            game().paused = false;
        };
        // Font sizes a screen opens first keep their glyph sheets for the process: counted
        // from after a first visit.
        visit();
        const std::size_t before = liveWithEmptyScreen();
        for (int round = 0; round < 50; ++round)
            visit();
        EXPECT_EQ(liveWithEmptyScreen(), before);
    }
}

} // namespace
