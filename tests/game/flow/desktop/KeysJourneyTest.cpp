// The desktop game played without a mouse, once with keys only and once with a game
// controller only: from the splash through the help, the settings, the shop, level
// selection, the steering choice, a paused run (and its settings) and a passed level 1 to its
// result, and back to the main menu and its exit question. Every input goes through SDL's
// event queue as a player's would; the truck is driven by the built-in driver's choices
// turned into those same key or pad events, so the journey holds whatever level 1 looks like.
#include "support/WindowStage.h"

#include "driving/mainSceneLayer.h"
#include "menus/ChooseSteerLayer.h"
#include "menus/PurchaseLayer.h"
#include "menus/ZoomButton.h"
#include "menus/levelLayer.h"
#include "menus/splashLayer.h"
#include "overlays/HelpOverlay.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/PauseLayer.h"
#include "overlays/mainSceneHud.h"
#include "simulation/AutoDriver.h"
#include "state/GameState.h"

#include "engine/ui/FocusRing.h"
#include "engine/ui/MenuItem.h"

namespace {

// What the player does, said once for both devices.
enum class Do { Next, Up, Down, Left, Press, Back, Help, Pause, Accelerate, Brake, NoseUp, NoseDown };

struct Way {
    Do what;
    SDL_Scancode key;
    SDL_GameControllerButton button; // INVALID: a trigger
    SDL_GameControllerAxis trigger;
};

// clang-format off
constexpr Way kWays[] = {
    {Do::Next,       SDL_SCANCODE_TAB,    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_AXIS_INVALID},
    {Do::Up,         SDL_SCANCODE_UP,     SDL_CONTROLLER_BUTTON_DPAD_UP,       SDL_CONTROLLER_AXIS_INVALID},
    {Do::Down,       SDL_SCANCODE_DOWN,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,     SDL_CONTROLLER_AXIS_INVALID},
    {Do::Left,       SDL_SCANCODE_LEFT,   SDL_CONTROLLER_BUTTON_DPAD_LEFT,     SDL_CONTROLLER_AXIS_INVALID},
    {Do::Press,      SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_A,             SDL_CONTROLLER_AXIS_INVALID},
    {Do::Back,       SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_B,             SDL_CONTROLLER_AXIS_INVALID},
    {Do::Help,       SDL_SCANCODE_F1,     SDL_CONTROLLER_BUTTON_BACK,          SDL_CONTROLLER_AXIS_INVALID},
    {Do::Pause,      SDL_SCANCODE_P,      SDL_CONTROLLER_BUTTON_START,         SDL_CONTROLLER_AXIS_INVALID},
    {Do::Accelerate, SDL_SCANCODE_RIGHT,  SDL_CONTROLLER_BUTTON_INVALID,       SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
    {Do::Brake,      SDL_SCANCODE_LEFT,   SDL_CONTROLLER_BUTTON_INVALID,       SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {Do::NoseUp,     SDL_SCANCODE_UP,     SDL_CONTROLLER_BUTTON_DPAD_UP,       SDL_CONTROLLER_AXIS_INVALID},
    {Do::NoseDown,   SDL_SCANCODE_DOWN,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,     SDL_CONTROLLER_AXIS_INVALID},
};
// clang-format on

class KeysJourneyTest : public WindowStage, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        launch();
        // As the desktop game starts: a player there has a keyboard.
        engine::FocusRing::current()->setShown(true);
    }

    bool pad() const { return GetParam(); }

    // Holds or lets go of what stands for the action on this run's device.
    void hold(Do what, bool down)
    {
        const Way* way = nullptr;
        for (const Way& w : kWays)
            if (w.what == what)
                way = &w;
        ASSERT_NE(way, nullptr);
        SDL_Event e{};
        if (!pad()) {
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = way->key;
            e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        } else if (way->button == SDL_CONTROLLER_BUTTON_INVALID) {
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = static_cast<Uint8>(way->trigger);
            e.caxis.value = down ? 32767 : 0;
        } else {
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = static_cast<Uint8>(way->button);
            e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    }

    void tap(Do what)
    {
        hold(what, true);
        run(kDt);
        hold(what, false);
        run(kDt);
    }

    static engine::MenuItem* focused() { return engine::FocusRing::current()->focused(); }

    // Moves the ring on in reading order until it stands on item; false when it never does.
    bool focusOn(const engine::Node* item)
    {
        for (int i = 0; i < 40 && focused() != item; ++i)
            tap(Do::Next);
        return item && focused() == item;
    }

    static engine::Node* settingsButtonOf(engine::Node* screen)
    {
        engine::Node* menu = screen ? screen->getChildByTag(settingsButton::kTag) : nullptr;
        return menu && !menu->children().empty() ? menu->children().front() : nullptr;
    }

    // The shop's right arrow: the second of its two arrows.
    static engine::Node* nextProductArrow(PurchaseLayer* shop)
    {
        for (engine::Node* child : shop->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child); menu && menu->children().size() == 2)
                return menu->children()[1];
        return nullptr;
    }

    // Drives to the end with the built-in driver's choices, pressed as this device's inputs.
    bool driveToTheEnd(float seconds)
    {
        mainSceneLayer* level = find<mainSceneLayer>();
        if (!level)
            return false;
        simulation::AutoDriver driver(level->simulation());
        Do pedal = Do::Press, tip = Do::Press; // Press: nothing held
        auto change = [this](Do& held, Do wanted) {
            if (wanted == held)
                return;
            if (held != Do::Press)
                hold(held, false);
            if (wanted != Do::Press)
                hold(wanted, true);
            held = wanted;
        };
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !level->levelOver(); ++frame) {
            const simulation::DriverChoice choice = driver.decide();
            change(pedal, choice.pedal == simulation::Pedal::Accelerate ? Do::Accelerate
                          : choice.pedal == simulation::Pedal::Brake    ? Do::Brake
                                                                        : Do::Press);
            change(tip, choice.pitch > 0.0f ? Do::NoseUp : choice.pitch < 0.0f ? Do::NoseDown : Do::Press);
            run(kDt);
        }
        change(pedal, Do::Press);
        change(tip, Do::Press);
        return level->levelOver();
    }

    // The settings screen over screen, opened and changed with this device alone: one step
    // down the music volume, then closed with the back key.
    void visitSettings(engine::Node* screen)
    {
        const int music = live_.settings().musicVolume;
        ASSERT_TRUE(focusOn(settingsButtonOf(screen)));
        tap(Do::Press);
        run(0.2f);
        ASSERT_NE(find<SettingsScreen>(), nullptr);
        ASSERT_NE(focused(), nullptr) << "the ring starts on the music volume";
        tap(Do::Left);
        tap(Do::Press);
        EXPECT_EQ(live_.settings().musicVolume, music - 10) << "Enter on the arrow left of the music value";
        tap(Do::Back);
        run(0.2f);
        EXPECT_EQ(find<SettingsScreen>(), nullptr);
    }
};

TEST_P(KeysJourneyTest, FromTheSplashToAPassedLevelAndBackWithoutAMouse)
{
    run(1.0f);
    ASSERT_NE(find<splashLayer>(), nullptr);
    run(2.6f);
    mainMenuLayer* menu = find<mainMenuLayer>();
    ASSERT_NE(menu, nullptr) << "the splash gives way by itself";
    run(1.3f);
    EXPECT_EQ(focused(), menu->playItem) << "the main menu starts on Play";

    tap(Do::Help);
    ASSERT_NE(HelpOverlay::shown(), nullptr);
    tap(Do::Press);
    run(0.2f);
    EXPECT_EQ(HelpOverlay::shown(), nullptr);

    visitSettings(menu);
    menu = find<mainMenuLayer>();
    ASSERT_NE(menu, nullptr);

    ASSERT_TRUE(focusOn(menu->shopItem));
    tap(Do::Press);
    run(0.7f);
    PurchaseLayer* shop = find<PurchaseLayer>();
    ASSERT_NE(shop, nullptr);
    run(1.3f);
    const int product = shop->currentIndex;
    ASSERT_TRUE(focusOn(nextProductArrow(shop)));
    tap(Do::Press);
    run(0.8f);
    EXPECT_NE(shop->currentIndex, product) << "the next product shows";
    tap(Do::Back);
    run(0.7f);
    menu = find<mainMenuLayer>();
    ASSERT_NE(menu, nullptr) << "back from the shop";
    run(1.3f);

    ASSERT_TRUE(focusOn(menu->playItem));
    tap(Do::Press);
    run(0.7f);
    ASSERT_NE(find<levelLayer>(), nullptr);
    run(0.3f);
    tap(Do::Down);
    tap(Do::Up);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->tag(), 1) << "the newest unlocked level";
    tap(Do::Press);
    run(0.7f);
    ASSERT_NE(find<ChooseSteerLayer>(), nullptr);
    ASSERT_NE(focused(), nullptr);
    tap(Do::Press);
    run(0.7f);
    ASSERT_NE(find<mainSceneLayer>(), nullptr);
    EXPECT_EQ(GameManager::sharedGameManager()->currentLevel, 1);

    run(1.0f);
    tap(Do::Pause);
    PauseLayer* pause = find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    run(0.2f);
    visitSettings(pause);
    ASSERT_EQ(find<PauseLayer>(), pause) << "the run is still paused under the settings";
    tap(Do::Pause);
    EXPECT_EQ(find<PauseLayer>(), nullptr);
    EXPECT_FALSE(GameManager::sharedGameManager()->paused);

    ASSERT_TRUE(driveToTheEnd(90.0f));
    run(3.2f);
    PassLevelLayer* result = find<PassLevelLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->result().passed());
    EXPECT_GT(GameState::sharedGameState()->getScore(1), 0);
    EXPECT_NE(GameState::sharedGameState()->getScore(2), 0) << "level 2 is unlocked";
    tap(Do::Back);
    run(0.7f);
    menu = find<mainMenuLayer>();
    ASSERT_NE(menu, nullptr) << "back from the result";
    run(1.3f);
    tap(Do::Back);
    run(0.7f);
    ASSERT_NE(menu->exitNo, nullptr);
    EXPECT_TRUE(menu->exitNo->isVisible());
    EXPECT_EQ(focused(), menu->exitNo) << "the exit question starts on No";
    tap(Do::Press);
    run(0.7f);
    EXPECT_FALSE(menu->exitNo->isVisible());
    EXPECT_FALSE(engine::Director::shared().hasEnded());
}

INSTANTIATE_TEST_SUITE_P(Devices, KeysJourneyTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& device) { return device.param ? "Pad" : "Keys"; });

} // namespace
