// The desktop game as a player meets it: a real SDL window (offscreen, software GL), mouse
// clicks posted to SDL's event queue at the buttons' positions, and photographs of every
// screen in English and Chinese, written to screens/ in the build folder.
#include "../../state/TempDir.h"

#include "app/NativeStart.h"
#include "driving/Autoplay.h"
#include "driving/mainSceneLayer.h"
#include "menus/ChooseSteerLayer.h"
#include "menus/PurchaseLayer.h"
#include "menus/ZoomButton.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "menus/splashLayer.h"
#include "overlays/HelpOverlay.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/mainSceneHud.h"
#include "state/GameManager.h"
#include "state/GameState.h"
#include "support/FindNode.h"
#include "support/Photograph.h"
#include "support/RecordingHostBridge.h"
#include "support/RunEnding.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/platform/View.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr float kDt = 1.0f / 60.0f;

class DesktopClicksTest : public ::testing::Test {
protected:
    // nativeStart comes last because it works on what the lines before it set up: the open window
    // and its frame size, the assets, the director's platform and the save directory. If the
    // window cannot open, the fatal check leaves SetUp at once and the test body does not run.
    void SetUp() override
    {
        ASSERT_TRUE(platform_.open({kWidth, kHeight, false, "Crag Trek"}));
        platform_.setAssetRoot(CRAGTREK_ASSET_DIR);
        engine::Director::shared().setPlatform(&platform_);
        // The start takes its save directory from the platform.
        platform_.setWritableDirectory(data_.path());
        nativeStart(platform_, platform_.frameWidth(), platform_.frameHeight());
    }

    void run(float seconds)
    {
        // Rounds to whole frames at 60 a second, so 0.15 s gives 9 frames and kDt gives one.
        // Events are pumped before each frame, so that frame already sees a click posted just
        // before the call.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            platform_.pumpEvents();
            nativeFrame(kDt);
        }
    }

    template <class T>
    static T* find(engine::Node* root = nullptr)
    {
        return support::findNode<T>(root);
    }

    // A left click in window pixels at the centre of the node, through SDL's queue.
    void click(const engine::Node* node)
    {
        // A failed check here returns from the helper alone; the test body goes on to its next
        // line.
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->contentSize();
        const engine::Vec2 p = node->convertToWorldSpace({s.width / 2, s.height / 2});
        const engine::View& view = sharedView();
        const int x = static_cast<int>(view.offset().x + p.x * view.scale());
        // The view counts y upwards from the bottom and SDL downwards from the top, hence the
        // subtraction. In a frame 640 high, with no offset and a scale of 2, the point (100, 50)
        // becomes the pixel (200, 540).
        const int y =
            static_cast<int>(static_cast<float>(platform_.frameHeight()) - (view.offset().y + p.y * view.scale()));
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            // Any id but SDL_TOUCH_MOUSEID stands for a real mouse and not for one SDL derives
            // from a touch.
            e.button.which = 0;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            // The window is found through the GL context, which must therefore be current on this
            // thread.
            e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
            SDL_PushEvent(&e);
            // Six frames pass after the press and six after the release, so the button is seen
            // held before it is let go.
            run(0.1f);
        }
    }

    // Posts one press or one release and runs a single frame; a key stays down until a second call
    // releases it. The scancode is the one key code filled in, so whatever handles the event has
    // to go by that.
    void key(SDL_Scancode code, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&e);
        run(kDt);
    }

    void photograph(const std::string& name)
    {
        support::photograph(
            platform_, [this] { run(kDt); }, name);
    }

    // In the last photograph, within the leftmost 2 % of the width.
    int blackPixelsAtTheLeftEdge() const
    {
        // Four bytes a pixel, row after row: at a width of 1136 the pixel x = 3, y = 1 starts at
        // byte (1136 + 3) * 4 = 4556. The strip is then 1136 / 50 = 22 columns wide. Black means
        // red, green and blue each below 10; alpha is not looked at. A photograph must have been
        // taken first.
        const std::vector<std::uint8_t>& rgba = platform_.capturedFrame();
        const int w = platform_.capturedWidth(), h = platform_.capturedHeight();
        int black = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 50; ++x) {
                const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
                black += p[0] < 10 && p[1] < 10 && p[2] < 10;
            }
        return black;
    }

    // Expects the level selection on screen; the board's tag is its level number, and null means
    // no board has it.
    static ZoomButton* levelBoard(int level)
    {
        for (engine::Node* child : find<levelLayer>()->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                if (auto* b = dynamic_cast<ZoomButton*>(menu->children()[0]); b && b->tag() == level)
                    return b;
        return nullptr;
    }

    // The caller builds the scene as an argument, so the language, the level and the paused flag
    // must be set before the call. The optional step runs after the wait, when the screen is ready
    // for input, and just before the photograph.
    void openAndPhotograph(const std::string& name, engine::Scene* scene, float seconds,
                           const std::function<void()>& then = {})
    {
        engine::Director::shared().replaceScene(scene);
        run(seconds);
        if (then)
            then();
        photograph(name);
    }

    engine::SdlPlatform platform_;
    RecordingHostBridge host_;
    TempDir data_;
};

TEST_F(DesktopClicksTest, ClicksReachLevelOneThePassAndEveryScreenIsPhotographed)
{
    run(1.0f);
    photograph("splash-en");
    ASSERT_NE(find<splashLayer>(), nullptr);
    // With the second already run this makes at least 3.6 s, past the 3.5 s after which the main
    // menu is up.
    run(2.6f);
    mainMenuLayer* menu = find<mainMenuLayer>();
    ASSERT_NE(menu, nullptr);
    run(1.5f);
    photograph("mainmenu-en");

    click(menu->playItem);
    run(0.6f);
    ASSERT_NE(find<levelLayer>(), nullptr);
    click(levelBoard(1));
    run(0.6f);
    ChooseSteerLayer* steer = find<ChooseSteerLayer>();
    ASSERT_NE(steer, nullptr);
    photograph("steer-en");
    click(find<engine::Menu>(steer)->children()[1]);
    run(0.6f);
    mainSceneLayer* level = find<mainSceneLayer>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(GameManager::sharedGameManager()->currentLevel, 1);

    ASSERT_NE(Autoplay::attach(level), nullptr);
    // At most 6000 frames, 100 seconds, looking for the overlay after each one.
    for (int frame = 0; frame < 100 * 60 && !find<PassLevelLayer>(); ++frame)
        run(kDt);
    ASSERT_NE(find<PassLevelLayer>(), nullptr);
    EXPECT_TRUE(find<PassLevelLayer>()->result().passed());
    run(3.2f);
    photograph("result-pass-level1-en");

    GameState* state = GameState::sharedGameState();
    // Mixes open and passed boards: 4, 8 and 12 are just unlocked, the others get 120 to 620
    // points, for example 320 for level 2 and 620 for level 5.
    for (int n = 2; n <= 14; ++n)
        state->setScore(n, n % 4 == 0 ? GameState::kUnlocked : 120 + 100 * (n % 6));
    // The balance must still stay below the card's price, or the shop would have nothing to refuse
    // further down.
    state->incCoins(1500, true);

    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        // Set before this round's scenes are built, so that each of them is built under the
        // language it is photographed in.
        platform_.setLanguageOverride(lang);
        const std::string tail = std::string("-") + lang;
        GameManager* game = GameManager::sharedGameManager();
        // The English versions of these three were already taken on the way to level 1.
        if (std::string(lang) == "zh") {
            openAndPhotograph("splash" + tail, splashLayer::scene(), 1.0f);
            openAndPhotograph("mainmenu" + tail, mainMenuLayer::scene(), 1.5f);
            openAndPhotograph("steer" + tail, ChooseSteerLayer::scene(), 1.0f);
        }
        // 1.5 s takes the menu past its first 1.2 s, in which the back key would be ignored.
        openAndPhotograph("exit-question" + tail, mainMenuLayer::scene(), 1.5f, [&] {
            engine::Director::shared().touchDispatcher().dispatchBackKey();
            engine::Director::shared().touchDispatcher().dispatchBackKey();
            run(1.2f);
        });
        openAndPhotograph("levels-chapter1" + tail, levelLayer::scene(), 1.0f,
                          [&] { find<levelLayer>()->actionChapter(find<levelLayer>()->pageButtons[0]); });
        openAndPhotograph("levels-chapter2" + tail, levelLayer::scene(), 1.0f, [&] {
            // The focus ring shows on the first arrow, on the newest unlocked level.
            key(SDL_SCANCODE_RIGHT, true);
            key(SDL_SCANCODE_RIGHT, false);
        });
        openAndPhotograph("help" + tail, mainMenuLayer::scene(), 1.5f, [&] {
            key(SDL_SCANCODE_F1, true);
            key(SDL_SCANCODE_F1, false);
            // Leaves just the lambda when it fails, so the photograph is still taken and shows
            // what was on screen instead.
            ASSERT_NE(HelpOverlay::shown(), nullptr);
        });
        openAndPhotograph("shop-card" + tail, PurchaseLayer::scene(), 1.0f);
        // The card costs more than the balance: mid-flash, with the shop saying so.
        openAndPhotograph("shop-too-dear" + tail, PurchaseLayer::scene(), 1.0f, [&] {
            find<PurchaseLayer>()->actionChoose();
            run(0.15f);
        });
        openAndPhotograph("shop-truck" + tail, PurchaseLayer::scene(), 1.0f, [&] {
            for (int i = 0; i < 3; ++i) {
                find<PurchaseLayer>()->actionNext();
                // Lets each step of the shop play out before the next one is asked for.
                run(0.8f);
            }
        });

        game->currentLevel = 20;
        openAndPhotograph("pause" + tail, mainSceneLayer::scene2(), 1.0f, [&] {
            find<mainSceneHud>()->actionPause();
            run(0.5f);
        });
        // Pausing set this flag in the shared game manager, which outlives the scene, and the next
        // level has to start unpaused.
        game->paused = false;
        game->currentLevel = 60;
        openAndPhotograph("whole-level60" + tail, mainSceneLayer::scene2(), 1.0f, [&] {
            key(SDL_SCANCODE_V, true);
            run(0.2f);
            EXPECT_TRUE(find<mainSceneLayer>()->wholeLevelShown());
        });
        // Counts in the frame captured last, so it has to follow the whole-level photograph
        // directly.
        EXPECT_EQ(blackPixelsAtTheLeftEdge(), 0) << "the backdrop or the hills cover the level's left margin";
        // V stays down through the photograph and is released here, or it would still be held when
        // the result scenes open.
        key(SDL_SCANCODE_V, false);
        using simulation::Outcome;
        struct Ending {
            const char* name;
            int level;
            Outcome outcome;
            std::int32_t score;
        };
        for (const Ending& e :
             {Ending{"result-pass", 12, Outcome::Passed, 420}, Ending{"result-crash", 12, Outcome::Wrecked, 0},
              Ending{"result-timeout", 12, Outcome::TimedOut, 0}, Ending{"result-level60", 60, Outcome::Passed, 800}}) {
            game->currentLevel = e.level;
            openAndPhotograph(e.name + tail, mainSceneLayer::scene2(), 1.0f, [&] {
                // The ending is made up and handed straight to the overlay, so a crash or a
                // timeout is on screen without a run being driven to it.
                find<mainSceneHud>()->showPassLayer(fixture::runEnding(e.level, e.outcome, e.score));
                run(3.2f);
            });
        }
    }
}

} // namespace
