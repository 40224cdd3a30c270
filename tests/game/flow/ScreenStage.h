#pragma once

#include "../state/TempDir.h"

#include "app/KeyRouter.h"
#include "driving/mainSceneLayer.h"
#include "menus/Screen.h"
#include "state/GameManager.h"
#include "state/GameState.h"
#include "support/FindNode.h"
#include "support/RecordingHostBridge.h"
#include "support/RunEnding.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A headless director at 480 x 320 with the game's assets, a fresh save directory, silent
// audio and a recording host, stepped at 1/60 s. Tests press the real buttons by touching
// the screen where the buttons are drawn.
class ScreenStage : public ::testing::Test {
protected:
    // Ends a driving run behind the view's back (its clock runs out with no one told), so that
    // a test can put up the end of a run's screens itself.
    static void endRunQuietly(mainSceneLayer* layer)
    {
        simulation::Simulation& run = layer->simulation();
        run.setListener(nullptr);
        while (!run.over())
            run.step({});
    }

    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr float kW = 480.0f;
    static constexpr float kH = 320.0f;

    void SetUp() override
    {
        engine::Director& d = engine::Director::shared();
        d.reset();
        d.setPlatform(&platform_);
        // As the game's start registers it.
        screen::setDrivingScene(&mainSceneLayer::scene2);
        screen::setRunWatcher(&mainSceneLayer::watch);
        KeyRouter::install();
        view_.setFrameSize({kW, kH});
        view_.setDesignResolutionSize(kW, kH);
        d.setView(&view_);
        engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
        audio = &engine::RecordingBackend::install();
        GameState::setDataDirectory(data_.path());
        *GameManager::sharedGameManager() = GameManager();
        audio->clear();
    }

    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::shared().removeAll();
        engine::FileUtils::shared().clearAssetRoot();
    }

    void setLanguage(const std::string& code) { platform_.setDeviceLanguage(code); }
    // The logical screen at another width (480 to 720), as a wider window gives.
    void setScreenWidth(float width)
    {
        view_.setFrameSize({width, kH});
        view_.setDesignResolutionSize(width, kH);
        engine::Director::shared().setView(&view_);
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::shared().mainLoop(kDt);
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Shows a scene at once, as the launch does.
    static void show(engine::Scene* scene)
    {
        engine::Director::shared().runWithScene(scene);
        frames(1);
    }

    template <class T>
    static T* find(engine::Node* root = nullptr)
    {
        return support::findNode<T>(root);
    }

    static engine::TouchDispatcher& touches() { return engine::Director::shared().touchDispatcher(); }

    static void touchDown(engine::Vec2 p, int id = 1) { touches().touchesBegin(1, &id, &p.x, &p.y); }
    static void touchMove(engine::Vec2 p, int id = 1) { touches().touchesMove(1, &id, &p.x, &p.y); }
    static void touchUp(engine::Vec2 p, int id = 1) { touches().touchesEnd(1, &id, &p.x, &p.y); }
    static void touchCancel(engine::Vec2 p, int id = 1) { touches().touchesCancel(1, &id, &p.x, &p.y); }
    static void tap(engine::Vec2 p)
    {
        touchDown(p);
        frames(1);
        touchUp(p);
        frames(1);
    }
    // A finger dragged in steps, one frame apart, then lifted.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10)
    {
        touchDown(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            touchMove(from + (to - from) * t);
            frames(1);
        }
        touchUp(to);
        frames(1);
    }
    // The centre of a node on the screen.
    static engine::Vec2 centreOf(const engine::Node* node)
    {
        const engine::Size s = node->contentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    static void press(const engine::Node* button)
    {
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
    }
    static void backKey()
    {
        touches().dispatchBackKey();
        frames(1);
    }
    // Lets a 0.5 s fade run out.
    static void settle() { seconds(0.6f); }

    static GameManager& game() { return *GameManager::sharedGameManager(); }
    static GameState& state() { return *GameState::sharedGameState(); }
    const std::string& dataDir() const { return data_.path(); }

    // Its device counts the draws; present() counts the frames shown.
    engine::HeadlessPlatform& platform() { return platform_; }

    engine::RecordingBackend* audio = nullptr;
    RecordingHostBridge host;
    engine::LogCapture log;

private:
    TempDir data_;
    engine::HeadlessPlatform platform_{static_cast<int>(kW), static_cast<int>(kH)};
    engine::View view_;
};
