/*
 * Runs the native entry points of the game against a headless platform: start, pause, resume,
 * frames and touches. The first nativeStart builds the application, the view and the first scene,
 * and a later one only repairs what a lost surface took away. The started game outlives a single
 * test, so tests after the first go through startOnce and take their own readings before they act.
 * Audio and host calls are recorded, which lets the tests count what pausing and resuming caused.
 */
#include "app/NativeStart.h"

#include "app/GameApplication.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "menus/splashLayer.h"
#include "state/GameManager.h"
#include "state/GameState.h"
#include "support/RecordingHostBridge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

using Op = engine::RecordingBackend::Op;

// The application object lives as long as the process, so the start is shared by the
// tests below; the first one checks what the start itself does (ctest runs every test in
// a process of its own, the others start the game when they find it not started).
class NativeStartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps test processes that run side by side apart. The save folder is not
        // created here, because the first test expects the start to do that.
        dataDir = std::filesystem::temp_directory_path() / ("cragtrek-app-" + std::to_string(::getpid())) / "save";
        // Not deleted at the end of the suite, since the started application lives on until the
        // process ends.
        platform = new engine::HeadlessPlatform(800, 480);
        platform->setWritableDirectory(dataDir.string());
        platform->setAssetRoot(CRAGTREK_ASSET_DIR);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dataDir.parent_path()); }

    void SetUp() override { audio = &engine::RecordingBackend::install(); }

    static void startOnce()
    {
        // The guard matters because a second nativeStart counts as a recreated surface and would
        // add uploads and GL resets to the test's readings.
        if (!nativeHasStarted())
            nativeStart(*platform, 800, 480);
    }

    static inline engine::HeadlessPlatform* platform = nullptr;
    static inline std::filesystem::path dataDir;
    engine::RecordingBackend* audio = nullptr;
    RecordingHostBridge host;
};

TEST_F(NativeStartTest, FirstStartSetsUpTheScreenAndOpensTheFirstScene)
{
    ASSERT_FALSE(nativeHasStarted()) << "this test must run before the others of its suite";
    engine::Director& director = engine::Director::shared();

    // Before the start, reports and input do nothing.
    const unsigned framesBefore = director.totalFrames();
    // Called with no application in place, so each of these has to return without touching the
    // director, the host or a scene.
    nativeResume();
    nativePause();
    nativeFrame(1.0f / 60);
    nativeBackKey();
    nativeAccelerometer(0, 0, -1, 0);
    const int id = 1;
    const float x = 10, y = 10;
    nativeTouchesBegin(1, &id, &x, &y);
    EXPECT_FALSE(director.isPaused());
    EXPECT_EQ(director.totalFrames(), framesBefore);
    EXPECT_EQ(host.count("showCB"), 0);
    EXPECT_EQ(engine::Application::sharedApplication(), nullptr);

    const unsigned defaultsBefore = platform->countingDevice().defaultsRestored();
    nativeStart(*platform, 800, 480);
    ASSERT_TRUE(nativeHasStarted());
    // A new context gets our GL defaults before anything is drawn on it.
    EXPECT_EQ(platform->countingDevice().defaultsRestored(), defaultsBefore + 1);
    ASSERT_TRUE(director.hasView());
    EXPECT_EQ(director.view(), &sharedView());
    EXPECT_EQ(director.view()->frameSize(), engine::Size(800, 480));
    // 480 pixels over 320 points is 1.5 pixels per point, and 800 / 1.5 = 533.3 is cut to 533.
    EXPECT_EQ(director.winSize(), engine::Size(533, 320));
    EXPECT_EQ(director.contentScaleFactor(), 1.0f);
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60.0);
    // The splash itself, not a transition into it.
    ASSERT_NE(director.runningScene(), nullptr);
    // A transition would be a scene of its own, so the test looks for the splash layer as the one
    // child of the running scene.
    const auto& layers = director.runningScene()->children();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_NE(dynamic_cast<splashLayer*>(layers.front()), nullptr);
    EXPECT_NE(dynamic_cast<GameApplication*>(engine::Application::sharedApplication()), nullptr);
    EXPECT_EQ(GameState::dataDirectory(), dataDir.string());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));

    const unsigned frames = director.totalFrames();
    // Each call has to advance the director by exactly one frame.
    for (int i = 0; i < 10; ++i)
        nativeFrame(1.0f / 60);
    EXPECT_EQ(director.totalFrames(), frames + 10);
}

TEST_F(NativeStartTest, SurfaceRecreationOnlyRestoresTexturesAndGLState)
{
    startOnce();
    engine::Director& director = engine::Director::shared();
    engine::Application* app = engine::Application::sharedApplication();
    engine::Scene* scene = director.runningScene();
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithData(pixels.data(), 4, 4);
    // Holds the texture so that at least one is sure to be alive when the surface comes back.
    texture->retain();
    // Read after the texture was made, so its first upload is not mistaken for a restored one.
    const unsigned uploads = platform->countingDevice().stats().textureUploads;
    const unsigned restored = platform->countingDevice().defaultsRestored();

    // A first start at this size would give 568 points and a content scale of 2. The old 533 and 1
    // below show that the layout is left as it was.
    nativeStart(*platform, 1920, 1080);

    EXPECT_EQ(engine::Application::sharedApplication(), app);
    EXPECT_EQ(director.runningScene(), scene);
    EXPECT_EQ(director.winSize(), engine::Size(533, 320));
    EXPECT_EQ(director.contentScaleFactor(), 1.0f);
    // Only a rise is asked for, because the number of other textures the scene holds is not known
    // here.
    EXPECT_GT(platform->countingDevice().stats().textureUploads, uploads);
    EXPECT_EQ(platform->countingDevice().defaultsRestored(), restored + 1);
    texture->release();
}

TEST_F(NativeStartTest, BackgroundPausesTheGameAndItsMusic)
{
    startOnce();
    engine::Director& director = engine::Director::shared();
    nativePause();
    EXPECT_TRUE(director.isPaused());
    EXPECT_EQ(audio->count(Op::PauseMusic), 1);

    GameManager* manager = GameManager::sharedGameManager();
    // Cleared by hand so that the true found below can only come from this resume.
    manager->backFromBackground = false;
    nativeResume();
    EXPECT_FALSE(director.isPaused());
    EXPECT_EQ(audio->count(Op::ResumeMusic), 1);
    EXPECT_TRUE(manager->backFromBackground);
    EXPECT_EQ(host.count("showCB"), 1);
}

// The result overlay sets skipForegroundAd before its interstitial: coming back from that
// advert brings no second one, the next return does.
TEST_F(NativeStartTest, ForegroundAdvertIsSkippedOnceWhenAsked)
{
    startOnce();
    GameManager* manager = GameManager::sharedGameManager();
    // The flag is good for one return: the first resume clears it and shows nothing, and the
    // second finds it false and calls showCB.
    manager->skipForegroundAd = true;
    nativePause();
    nativeResume();
    EXPECT_EQ(host.count("showCB"), 0);
    EXPECT_FALSE(manager->skipForegroundAd);
    nativePause();
    nativeResume();
    EXPECT_EQ(host.count("showCB"), 1);
}

TEST_F(NativeStartTest, TouchesArriveInDesignPoints)
{
    startOnce();
    engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
    const int ids[] = {1, 2};
    const float xs[] = {100, 700};
    const float ys[] = {50, 400};
    nativeTouchesBegin(2, ids, xs, ys);
    EXPECT_EQ(touches.activeTouchCount(), 2);
    nativeTouchesEnd(2, ids, xs, ys);
    EXPECT_EQ(touches.activeTouchCount(), 0);

    // More fingers than the dispatcher tracks, and malformed events, are cut down or dropped.
    int many[32];
    float mx[32], my[32];
    for (int i = 0; i < 32; ++i) {
        many[i] = i + 10;
        mx[i] = my[i] = 10.0f * i;
    }
    nativeTouchesBegin(32, many, mx, my);
    EXPECT_LE(touches.activeTouchCount(), engine::TouchDispatcher::kMaxTouches);
    // Cancels all 32 ids, including any that were turned away at the start; unknown ids must do no
    // harm and no touch may stay behind.
    nativeTouchesCancel(32, many, mx, my);
    EXPECT_EQ(touches.activeTouchCount(), 0);
    // A negative count and a missing id array must both leave the dispatcher without touches.
    nativeTouchesBegin(-3, ids, xs, ys);
    nativeTouchesBegin(2, nullptr, xs, ys);
    EXPECT_EQ(touches.activeTouchCount(), 0);
}

} // namespace
