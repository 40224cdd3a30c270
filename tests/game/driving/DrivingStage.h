#pragma once

#include "driving/mainSceneLayer.h"

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

// A headless director with the game's assets at a logical width of 480 (or as set), stepped
// at 1/60 s, which builds driving scenes and proves they leave nothing alive.
class DrivingStage : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override { setWidth(480.0f); }

    void setWidth(float width)
    {
        engine::Director& d = engine::Director::shared();
        d.reset();
        d.setPlatform(&platform_);
        view_.setFrameSize({width, 320});
        view_.setDesignResolutionSize(width, 320);
        d.setView(&view_);
        engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
    }

    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::shared().removeAll();
        engine::FileUtils::shared().clearAssetRoot();
    }

    // Builds and shows the driving scene of a level; returns its level layer.
    mainSceneLayer* show(int level)
    {
        GameManager::sharedGameManager()->currentLevel = level;
        engine::Scene* scene = mainSceneLayer::scene2();
        engine::Director::shared().runWithScene(scene);
        return static_cast<mainSceneLayer*>(scene->getChildByTag(mainSceneLayer::kLevelLayerTag));
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::shared().mainLoop(kDt);
    }

    engine::HeadlessPlatform platform_{480, 320};
    engine::View view_;
};
