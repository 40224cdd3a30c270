/*
 * Sends touches and frames through a whole running scene to check how a menu, the layer under it,
 * scene changes and particles work together. Each screen writes the touches its layer receives to
 * a journal and reports button taps through a callback, so a test can tell who got a touch. Tests
 * put a scene into the director, step some frames, tap at chosen points and compare both records.
 */
#include "UiFixture.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

// A screen as the game builds one: a touch-enabled layer holding a menu with one button in
// the middle (x 190..290, y 140..180).
class Screen : public Layer {
public:
    // The journal is kept by reference and has to outlive the scene, while the callback is copied
    // into the button's own lambda.
    static Scene* scene(std::vector<std::string>& journal, std::function<void()> onTap)
    {
        Scene* scene = Scene::create();
        auto* screen = new Screen(journal);
        // Built with new and not through a create function, so init and autorelease have to be
        // called here.
        screen->init();
        screen->autorelease();
        screen->setTouchEnabled(true);
        screen->button =
            MenuItemSprite::create(UiFixture::boxImage(100, 40), nullptr, nullptr, [onTap](MenuItem*) { onTap(); });
        screen->addChild(Menu::create({screen->button}));
        scene->addChild(screen);
        return scene;
    }
    void touchesBegan(const TouchSet& touches) override
    {
        for (Touch* t : touches)
            journal_.push_back("layer" + std::to_string(t->id));
    }
    MenuItemSprite* button = nullptr;

private:
    explicit Screen(std::vector<std::string>& journal) : journal_(journal) {}
    std::vector<std::string>& journal_;
};

class MenuSceneTest : public UiFixture {
protected:
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Director::shared().mainLoop(1.0f / 60.0f);
    }
    void tap(int id, float x, float y)
    {
        begin(id, x, y);
        end(id, x, y);
    }
    std::vector<std::string> journal;
};

} // namespace

TEST_F(MenuSceneTest, LayerGetsOnlyTouchesThatMissTheMenu)
{
    int taps = 0;
    Director::shared().runWithScene(Screen::scene(journal, [&] { ++taps; }));
    frames(1);
    // The first tap hits the middle of the button and the menu keeps it. The second misses the
    // button, so only touch 2 reaches the layer.
    tap(1, 240, 160);
    tap(2, 20, 20);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"layer2"}));
}

TEST_F(MenuSceneTest, ButtonThatFadesToAnotherScreen)
{
    int firstTaps = 0, secondTaps = 0;
    Director& director = Director::shared();
    Scene* second = Screen::scene(journal, [&] { ++secondTaps; });
    // The first screen's callback uses this pointer later, so the test keeps the scene alive until
    // then.
    second->retain();
    director.runWithScene(Screen::scene(journal, [&] {
        ++firstTaps;
        director.replaceSceneWithFade(second);
    }));
    frames(1);
    tap(1, 240, 160);
    // Two frames are enough to start the fade but not to finish it, so the next taps fall in the
    // middle of it.
    frames(2);
    tap(2, 240, 160); // input is off while the screens cross
    tap(3, 20, 20);
    EXPECT_EQ(firstTaps, 1);
    EXPECT_EQ(secondTaps, 0);
    EXPECT_TRUE(journal.empty());

    // Enough frames for the fade to end and input to come back; the same point now hits the second
    // screen's button.
    frames(40);
    tap(4, 240, 160);
    tap(5, 20, 20);
    EXPECT_EQ(firstTaps, 1);
    EXPECT_EQ(secondTaps, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"layer5"}));
    second->release();
}

TEST_F(MenuSceneTest, ParticlesRunWhileInTheSceneAndStopWhenTakenOut)
{
    Director::shared().runWithScene(Scene::create());
    ParticleSystem* system = ParticleSystem::create(100);
    system->settings().emissionRate = 30.0f;
    // A life of 10 s outlasts the test, so no particle dies and the count shows only what was
    // emitted: 30 a second for 30 frames is 15.
    system->settings().life = 10.0f;
    Director::shared().runningScene()->addChild(system);
    frames(30);
    EXPECT_NEAR(system->particleCount(), 15, 1);
    // The scene is about to drop its hold, and the system must survive to be counted again. Had it
    // kept running, it would reach about 30.
    system->retain();
    system->removeFromParent();
    frames(30);
    EXPECT_NEAR(system->particleCount(), 15, 1);
    system->release();
}
