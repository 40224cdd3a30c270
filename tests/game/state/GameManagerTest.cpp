/*
 * Pins down the fixed tables and small services of the game manager: stars, prices, time limits,
 * truck protection, localised image names and background music. The table tests call static
 * functions directly. Those that depend on the device language or the window put a headless
 * platform or a view into the shared director first, and the audio tests install a recording
 * backend and read back the calls it received.
 */
#include "state/GameManager.h"

#include "TempDir.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Director.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Op = engine::RecordingBackend::Op;

TEST(GameManagerCatalogue, StarBands)
{
    // Each band is tried on both sides of its edges: 150 gives no star and 151 gives one. Above
    // 10000 the count falls back to 0, as it does for negative scores.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {-5, 0}, {0, 0}, {150, 0}, {151, 1}, {300, 1}, {301, 2}, {500, 2}, {501, 3}, {10000, 3}, {10001, 0}, {65535, 0},
    };
    for (auto [score, stars] : cases)
        EXPECT_EQ(GameManager::GetStarsCount(score), stars) << score;
}

TEST(GameManagerCatalogue, Prices)
{
    // A price of 0 is returned both for the first product and for numbers outside the priced
    // range, such as -1, 19 or 129, so it can't tell a free product from an unknown one.
    const std::pair<int, std::int32_t> cases[] = {
        {-1, 0},    {0, 0},     {1, 0},     {2, 500},   {4, 500},   {5, 1000}, {8, 1000}, {9, 1500},
        {12, 1500}, {13, 2000}, {16, 2000}, {17, 2000}, {18, 3000}, {19, 0},   {128, 0},  {129, 0},
    };
    for (auto [product, price] : cases)
        EXPECT_EQ(GameManager::getProductsPrice(product), price) << product;
}

TEST(GameManagerCatalogue, EveryLevelHasNinetySeconds)
{
    for (int level = 1; level <= 60; ++level) {
        EXPECT_EQ(GameManager::getLevelParam(level).timeLimit, 90) << level;
        EXPECT_EQ(GameManager::getLevelParam(level).first, 0) << level;
    }
}

TEST(GameManagerCatalogue, MenuColourAndFonts)
{
    const engine::Color3B c = GameManager::getMenuFontColor();
    EXPECT_EQ(c.r, 198);
    EXPECT_EQ(c.g, 41);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(GameManager::getSmallFontSize(), 10);
    EXPECT_EQ(GameManager::getBigFontSize(), 14);
}

TEST(GameManagerCatalogue, ProtectionFollowsTheCardsOwned)
{
    TempDir dir;
    // The data directory is set before the shared state is asked for, so that the state is tied to
    // the temporary directory.
    GameState::setDataDirectory(dir.path());
    GameState* state = GameState::sharedGameState();
    struct Case {
        bool card1, card2;
        std::int32_t protect;
    };
    // The second card outranks the first and they don't add up: owning both gives 500, the same as
    // the second alone.
    for (Case c : {Case{false, false, 100}, Case{true, false, 200}, Case{false, true, 500}, Case{true, true, 500}}) {
        state->products[17] = c.card1 ? 1 : 0;
        state->products[18] = c.card2 ? 1 : 0;
        EXPECT_EQ(GameManager::getTruckProtect(), c.protect) << c.card1 << c.card2;
    }
}

// Lends the shared director a platform owned by the fixture. The director keeps a pointer to it,
// so the pointer is cleared in tear-down, before the member is destroyed.
class GameManagerWithEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::shared().reset();
        engine::Director::shared().setPlatform(&platform);
    }
    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::Director::shared().setPlatform(nullptr);
    }
    engine::HeadlessPlatform platform;
};

TEST_F(GameManagerWithEngine, LocaleImageRotatesThreeBuffers)
{
    platform.setDeviceLanguage("zh");
    EXPECT_TRUE(GameManager::isCN());
    // The result points into one of three buffers used in turn. A name stays valid through the
    // next two calls, and the third overwrites it, so callers must not keep it for long.
    const char* first = GameManager::localeImage("pause_menu.png");
    EXPECT_STREQ(first, "pause_menu-cn.png");
    const char* second = GameManager::localeImage("b.png");
    const char* third = GameManager::localeImage("c.png");
    EXPECT_STREQ(first, "pause_menu-cn.png");
    EXPECT_STREQ(second, "b-cn.png");
    EXPECT_STREQ(third, "c-cn.png");
    const char* fourth = GameManager::localeImage("d.png");
    // Compares pointers, not text: the fourth name has to be in the very buffer that held the
    // first.
    EXPECT_EQ(fourth, first);
    EXPECT_STREQ(first, "d-cn.png");
}

TEST_F(GameManagerWithEngine, LocaleImageKeepsTheNameElsewhere)
{
    const char* name = "pause_menu.png";
    // "z" and "zhx" show that the whole code must match, not just a beginning of it.
    for (const char* language : {"en", "de", "z", "zhx"}) {
        platform.setDeviceLanguage(language);
        EXPECT_FALSE(GameManager::isCN()) << language;
        // Also a pointer comparison: the caller's own string comes back, and no buffer is used.
        EXPECT_EQ(GameManager::localeImage(name), name) << language;
    }
}

TEST_F(GameManagerWithEngine, LocaleImageStemLimits)
{
    platform.setDeviceLanguage("zh");
    const std::string longest(56, 'a'); // 56 + "-cn.png" + NUL = 64
    engine::LogCapture log;
    EXPECT_EQ(std::string(GameManager::localeImage((longest + ".png").c_str())), longest + "-cn.png");
    EXPECT_STREQ(GameManager::localeImage(".png"), "-cn.png");
    EXPECT_TRUE(log.lines().empty());

    // Names without room for the variant keep their own image, one log line each.
    const std::string tooLong = std::string(57, 'b') + ".png";
    const std::string huge = std::string(5000, 'c') + ".png";
    // 57 letters need 57 + 7 + 1 = 65 bytes, one more than fits. "png" and the empty name fail for
    // another reason: they have no ".png" ending to replace.
    for (const std::string& name : {tooLong, huge, std::string("png"), std::string()}) {
        SCOPED_TRACE(name.size());
        log.clear();
        EXPECT_EQ(GameManager::localeImage(name.c_str()), name.c_str());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_STREQ(GameManager::localeImage(nullptr), "");
}

TEST_F(GameManagerWithEngine, SelfAdYIsHalfTheWindowHeight)
{
    engine::View view;
    view.setDesignResolutionSize(568, 320);
    engine::Director::shared().setView(&view);
    EXPECT_FLOAT_EQ(GameManager::getSelfAdY(), 160.0f);
}

TEST(GameManagerAudio, PreloadsTheEffectsInOrder)
{
    engine::RecordingBackend& audio = engine::RecordingBackend::install();
    // The constructor does the preloading, so the recording backend has to be installed before the
    // manager exists.
    GameManager manager;
    std::vector<std::string> preloaded;
    for (const auto& call : audio.calls())
        if (call.op == Op::PreloadEffect)
            preloaded.push_back(call.file);
    EXPECT_EQ(preloaded, (std::vector<std::string>{"accel.mp3", "beep.mp3", "brake.mp3", "click.mp3", "drop.mp3",
                                                   "engine.mp3", "expose.mp3", "star.mp3"}));
}

TEST(GameManagerAudio, BackgroundTrackSwitchesOnlyWhenItChanges)
{
    engine::RecordingBackend& audio = engine::RecordingBackend::install();
    GameManager manager;
    // Drops the calls recorded while the manager was constructed, leaving just those of the track
    // changes.
    audio.clear();

    manager.playBgAudio(false);
    // A new manager already counts as not playing menu music, so asking for the other track is no
    // change and starts nothing.
    EXPECT_EQ(audio.count(Op::PlayMusic), 0);

    manager.playBgAudio(true);
    manager.playBgAudio(true);
    // A fatal check, because the lines below read the last recorded call, and there must be one.
    ASSERT_EQ(audio.count(Op::PlayMusic), 1);
    EXPECT_EQ(audio.lastMusic(), "menubgaudio.mp3");
    EXPECT_TRUE(audio.calls().back().loop);
    EXPECT_TRUE(manager.menuMusicOn);

    manager.playBgAudio(false);
    manager.playBgAudio(false);
    // The count runs on from above: one start for the menu track and one for this, with the
    // repeated request adding none.
    EXPECT_EQ(audio.count(Op::PlayMusic), 2);
    EXPECT_EQ(audio.lastMusic(), "bgaudio.mp3");
    EXPECT_TRUE(audio.calls().back().loop);
    EXPECT_FALSE(manager.menuMusicOn);
}

} // namespace
