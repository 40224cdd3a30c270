#pragma once

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace fixture {

// A headless director over the game's own assets, so that the game's images size the bodies
// as in a real run; whatever a test loaded is let go after it.
class AssetStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::shared().reset();
        engine::Director::shared().setPlatform(&platform_);
        engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
    }
    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::shared().removeAll();
        engine::FileUtils::shared().clearAssetRoot();
    }

    engine::HeadlessPlatform platform_{480, 320};
};

} // namespace fixture
