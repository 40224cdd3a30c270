/*
 * Runs the desktop game inside a test, in a real SDL window with its own GL context, and gives
 * tests the means to act as a player. SetUp launches the game and brings up the main menu; the
 * helpers then queue SDL events and step frames, so input takes the path of real input: SDL's
 * queue, the platform, then the game. Much of what launch() sets is shared by the whole process,
 * such as the director, the host bridge and the caches, so TearDown has to undo it before the
 * fixture's members are destroyed.
 */
#pragma once

// The desktop game as a player meets it: a real SDL window (offscreen, software GL), mouse
// clicks through SDL's queue, and photographs written to screens/ in the build folder.
#include "../game/state/TempDir.h"
#include "FindNode.h"
#include "Photograph.h"

#include "DesktopHostBridge.h"
#include "LaunchOptions.h"
#include "RunManners.h"
#include "settings/LiveSettings.h"
#include "settings/SettingsScreen.h"
#include "settings/SettingsStore.h"

#include "app/KeyRouter.h"
#include "app/NativeStart.h"
#include "app/ScreenResize.h"
#include "menus/SettingsButton.h"
#include "menus/mainMenuLayer.h"
#include "overlays/KeyHint.h"
#include "services/HostBridge.h"
#include "state/GameManager.h"

#include "engine/audio/RecordingBackend.h"
#include "engine/platform/View.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// run() turns seconds into frames with a 60 of its own, so the two must agree.
inline constexpr float kDt = 1.0f / 60.0f;

class WindowStage : public ::testing::Test {
protected:
    // Read by launch() from SetUp, not from a constructor, so a derived fixture's override takes
    // effect.
    virtual int width() const { return 480; }
    virtual int height() const { return 320; }

    void SetUp() override
    {
        launch();
        showMainMenu();
    }

    // The desktop game started as its main starts it, on its splash.
    void launch()
    {
        engine::RecordingBackend::install();
        ASSERT_TRUE(platform_.open({width(), height(), false, "Crag Trek"}));
        platform_.setAssetRoot(CRAGTREK_ASSET_DIR);
        platform_.setWritableDirectory(data_.path());
        platform_.setLanguageOverride("en");
        engine::Director::shared().setPlatform(&platform_);
        live_.attach(platform_, LaunchOptions{});
        // As the desktop game wires them.
        platform_.setCallbacks({[] {
                                    // The run is paused first, then the director. Resuming undoes
                                    // only the second, so a run interrupted by lost focus stays
                                    // paused until the player takes it up again.
                                    runManners::pauseForLostFocus();
                                    nativePause();
                                },
                                [] { nativeResume(); },
                                [this](int w, int h) {
                                    // The game is refitted to the new size before live_ hears of
                                    // the change.
                                    nativeResize(w, h);
                                    live_.windowChanged();
                                }});
        SettingsScreen::install(&live_);
        HostBridge::install(&host_);
        KeyHint::setWanted(true);
        nativeStart(platform_, platform_.frameWidth(), platform_.frameHeight());
        // The game launches once a process: the later tests' directors get keys here.
        KeyRouter::install();
        *GameManager::sharedGameManager() = GameManager();
    }

    void TearDown() override
    {
        // The settings screen and the bridge were given pointers to members of this fixture, which
        // are about to go.
        SettingsScreen::install(nullptr);
        HostBridge::install(nullptr);
        KeyHint::setWanted(false);
        // The record of shown hints outlasts a test; without this a later test's first run would
        // not count as one.
        KeyHint::forgetShown();
        // The next test's launch puts up a focus ring of its own.
        engine::Director::shared().setOverlayNode(nullptr);
        engine::Director::shared().reset();
        engine::Director::shared().setPlatform(nullptr);
        // Each test has a GL context of its own: no texture of the last one may be drawn.
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAll();
    }

    void showMainMenu()
    {
        // The 30 frames that follow let the new scene take over before a test searches it.
        engine::Director::shared().replaceScene(mainMenuLayer::scene());
        run(0.5f);
    }

    void run(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so a float product just under a whole number
        // loses none: 0.1 s gives 6 frames, and kDt gives exactly 1.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            // Events go in before the frame, so a queued event acts in the same step; the pointer
            // is updated last, after the game has reacted.
            platform_.pumpEvents();
            nativeFrame(kDt);
            pointer_.update(platform_, kDt);
        }
    }

    template <class T>
    static T* find(engine::Node* root = nullptr)
    {
        return support::findNode<T>(root);
    }

    // The settings screen's menus in the order they were made: a row's [<] [value] [>], then
    // the buttons below the rows.
    static std::vector<engine::Menu*> menusOf(engine::Node* root)
    {
        std::vector<engine::Menu*> out;
        // A queue makes the walk breadth first: nodes of one depth come out in child order, before
        // anything deeper. The root must not be null.
        std::vector<engine::Node*> pending{root};
        while (!pending.empty()) {
            engine::Node* n = pending.front();
            pending.erase(pending.begin());
            if (auto* menu = dynamic_cast<engine::Menu*>(n))
                out.push_back(menu);
            pending.insert(pending.end(), n->children().begin(), n->children().end());
        }
        return out;
    }

    engine::Node* item(int menu, int index)
    {
        SettingsScreen* screen = find<SettingsScreen>();
        if (!screen)
            return nullptr;
        const std::vector<engine::Menu*> menus = menusOf(screen);
        // An index past the end gives null, which click() reports as a failure.
        return menu < static_cast<int>(menus.size()) && index < static_cast<int>(menus[menu]->children().size())
                   ? menus[menu]->children()[index]
                   : nullptr;
    }

    void click(const engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->contentSize();
        const engine::Vec2 p = node->convertToWorldSpace({s.width / 2, s.height / 2});
        const engine::View& view = sharedView();
        int windowW = 0, windowH = 0;
        platform_.windowSize(windowW, windowH);
        // The view works in frame pixels but SDL mouse events in window units; the two differ on
        // high-density displays.
        const float toWindow = static_cast<float>(windowW) / static_cast<float>(platform_.frameWidth());
        // Design point to frame pixel to window unit. At scale 2 with no offset, in a 1136 x 640
        // frame of the same window size, the point (100, 50) becomes x = 200 and y = 640 - 100 =
        // 540, as SDL counts y from the top.
        const int x = static_cast<int>((view.offset().x + p.x * view.scale()) * toWindow);
        const int y = static_cast<int>(
            (static_cast<float>(platform_.frameHeight()) - (view.offset().y + p.y * view.scale())) * toWindow);
        // Frames run between press and release, so the game sees a button held for 6 frames and
        // not both events at once.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
            run(0.1f);
        }
    }

    void openSettings()
    {
        mainMenuLayer* menu = find<mainMenuLayer>();
        ASSERT_NE(menu, nullptr);
        engine::Node* button = menu->getChildByTag(settingsButton::kTag);
        ASSERT_NE(button, nullptr);
        // The tagged node only holds the button; its first child is what gets clicked.
        click(button->children().front());
        ASSERT_NE(find<SettingsScreen>(), nullptr);
    }

    void resizeWindow(int w, int h)
    {
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), w, h);
        // 12 frames, so that the size event is pumped and the resize callback has run before the
        // caller checks anything.
        run(0.2f);
    }

    void pressKey(SDL_Scancode code)
    {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            // Only the scancode is filled in; the key symbol stays 0, so code that reads the
            // symbol will not recognise the key.
            e.key.keysym.scancode = code;
            e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
            SDL_PushEvent(&e);
            run(0.1f);
        }
    }

    static void pushWindowEvent(SDL_WindowEventID id)
    {
        // Only announces the event: the window's real state does not change, and nothing reacts
        // until the next run().
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&e);
    }

    void photograph(const std::string& name)
    {
        // One step of kDt is exactly one frame, the one being captured. It also moves the game on
        // by that frame.
        support::photograph(
            platform_, [this] { run(kDt); }, name);
    }

    // The order of these members matters: store_ takes its path from config_, and live_ is built
    // on store_. Destruction runs the other way, so live_ goes before store_, and platform_ before
    // the folder it writes to.
    TempDir data_;
    TempDir config_;
    engine::SdlPlatform platform_;
    SettingsStore store_{config_.file("cragtrek/settings.ini")};
    LiveSettings live_{store_};
    runManners::PointerHider pointer_;
    DesktopHostBridge host_;
};
