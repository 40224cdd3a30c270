/*
 * Runs the viewer's scene for a set number of frames and reads the camera from its level layer,
 * once under a held key and once travelling by itself.
 */
#include "DrivingStage.h"

#include "driving/WorldViewer.h"

namespace {

using WorldViewerTest = DrivingStage;

TEST_F(WorldViewerTest, KeysMoveTheCameraAlongTheHills)
{
    engine::Director::shared().runWithScene(WorldViewer::scene(20, false));
    frames(2);
    auto* layer = static_cast<mainSceneLayer*>(
        engine::Director::shared().runningScene()->getChildByTag(mainSceneLayer::kLevelLayerTag));
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->viewLeftX, 0.0f);

    platform_.input().setKey(engine::Key::Right, true);
    frames(120);
    platform_.input().setKey(engine::Key::Right, false);
    // Two seconds at 360 points a second from a quarter screen in.
    EXPECT_NEAR(layer->viewLeftX, 720.0f, 12.0f);
    EXPECT_GT(layer->hillMesh.fromKeyPointIndex, 0);
}

TEST_F(WorldViewerTest, AutoAdvanceTravelsToTheEndAndStops)
{
    engine::Director::shared().runWithScene(WorldViewer::scene(1, true));
    frames(60 * 50);
    auto* layer = static_cast<mainSceneLayer*>(
        engine::Director::shared().runningScene()->getChildByTag(mainSceneLayer::kLevelLayerTag));
    // The left edge stops one screen width, 480, short of the level's end, so the right edge rests
    // on the end.
    EXPECT_FLOAT_EQ(layer->viewLeftX, layer->levelWidth() - 480.0f);
    EXPECT_FALSE(layer->levelOver);
    // After 3000 frames, 50 seconds, the clock still stands at 90.
    EXPECT_EQ(layer->timeLeft, 90);
}

} // namespace
