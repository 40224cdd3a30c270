#pragma once

#include "driving/mainSceneLayer.h"

#include "engine/platform/View.h"
#include "engine/scene/Scene.h"
#include "state/GameManager.h"
#include "support/AssetStage.h"

// A headless director with the game's assets at a logical width of 480 (or as set), stepped
// at 1/60 s, which builds driving scenes and proves they leave nothing alive.
class DrivingStage : public fixture::AssetStage {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override { setWidth(480.0f); }

    void setWidth(float width)
    {
        AssetStage::SetUp();
        view_.setFrameSize({width, 320});
        view_.setDesignResolutionSize(width, 320);
        engine::Director::shared().setView(&view_);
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

    engine::View view_;
};
