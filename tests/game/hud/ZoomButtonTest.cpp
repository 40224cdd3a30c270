/*
 * Checks the menu button used for boards and captions: how it grows and shrinks when pressed, and
 * how its kinds are put together, greyed and hidden. The press tests put a button into a menu in a
 * running scene, call selected and unselected as a menu would, and step the director's loop to let
 * the scaling play. The look tests mostly read the button straight after its creation or after
 * setEnabled, with no frames in between.
 */
#include "menus/ZoomButton.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a headless 480 by 320 screen with a running, empty scene and the real game
// pictures.
class ZoomButtonStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director& d = engine::Director::shared();
        // The director is shared by all tests in the process, so whatever an earlier one left is
        // cleared before the new platform and scene go in.
        d.reset();
        d.setPlatform(&platform_);
        engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
    }

    // The order matters: the scene is let go first, then objects waiting in the autorelease pool,
    // and the textures last, when the nodes that drew them are gone.
    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::shared().removeAll();
        engine::FileUtils::shared().clearAssetRoot();
    }

    // In its own menu at the centre of the screen, running.
    ZoomButton* shown(ZoomButton* button)
    {
        // Scale actions advance and touches arrive only for nodes in the running scene, so the
        // button goes in through a menu.
        engine::Menu* menu = engine::Menu::create({button});
        scene_->addChild(menu);
        return button;
    }

    ZoomButton* plain()
    {
        // The callback counts completed taps; calling selected or unselected directly does not add
        // to it.
        return shown(ZoomButton::initFromNormalImage3("board2.png", "", 14, [this](engine::MenuItem*) { ++taps_; }));
    }

    static void seconds(float s)
    {
        // Rounded to whole frames: 0.05 seconds is 3 frames and 1/60 is exactly one.
        const int n = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < n; ++i)
            engine::Director::shared().mainLoop(1.0f / 60.0f);
    }

    static void tap(engine::Vec2 at)
    {
        // One finger, passed as arrays of length one, goes down and up at the same point with no
        // frame in between.
        int id = 1;
        engine::TouchDispatcher& d = engine::Director::shared().touchDispatcher();
        d.touchesBegin(1, &id, &at.x, &at.y);
        d.touchesEnd(1, &id, &at.x, &at.y);
    }

    engine::HeadlessPlatform platform_{480, 320};
    engine::Scene* scene_ = nullptr;
    int taps_ = 0;
};

using ZoomPress = ZoomButtonStage;
using ZoomLooks = ZoomButtonStage;

TEST_F(ZoomPress, HeldItGrowsByTheFactorAndReleasedItShrinksBack)
{
    ZoomButton* b = plain();
    b->selected();
    seconds(0.2f);
    EXPECT_FLOAT_EQ(b->scale(), 1.2f);
    b->unselected();
    seconds(0.2f);
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
}

TEST_F(ZoomPress, AQuickTapShrinksFromWhereverTheGrowthGot)
{
    ZoomButton* b = plain();
    b->selected();
    seconds(0.05f);
    // Three frames in, the growth is still under way, somewhere between 1 and 1.2.
    const float reached = b->scale();
    EXPECT_GT(reached, 1.0f);
    EXPECT_LT(reached, 1.2f);
    b->unselected();
    // One frame after the release the button is already smaller than it was, so the shrink starts
    // from the reached scale and does not jump to 1.2 first.
    seconds(1.0f / 60.0f);
    EXPECT_LT(b->scale(), reached);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
}

// A press aims at 1.2 times the resting scale, here 0.8 * 1.2 = 0.96. If a press during the shrink
// took the scale of that moment as its base, say 0.9, it would aim at 1.08 and quick presses would
// make the button ever larger; baseScale has to stay 0.8.
TEST_F(ZoomPress, APressDuringTheShrinkAimsAtThePrePressBase)
{
    ZoomButton* b = plain();
    b->setScale(0.8f);
    b->selected();
    seconds(0.2f);
    EXPECT_FLOAT_EQ(b->scale(), 0.96f);
    b->unselected();
    seconds(0.05f);
    b->selected();
    EXPECT_FLOAT_EQ(b->baseScale, 0.8f);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(b->scale(), 0.96f);
    b->unselected();
    seconds(0.2f);
    EXPECT_FLOAT_EQ(b->scale(), 0.8f);
}

TEST_F(ZoomPress, NoZoomKeepsTheScaleAndATapStillActs)
{
    ZoomButton* b = plain();
    b->noZoom = true;
    b->selected();
    seconds(0.2f);
    EXPECT_EQ(b->scale(), 1.0f);
    b->unselected();
    // The touch needs world coordinates, so the button's own centre is converted first.
    tap(b->convertToWorldSpace({b->contentSize().width * 0.5f, b->contentSize().height * 0.5f}));
    seconds(0.2f);
    EXPECT_EQ(b->scale(), 1.0f);
    EXPECT_EQ(taps_, 1);
}

// A second picture shows the press instead of growth, so the scale of 0.8 holds while pressed. The
// release, however, goes to 1 and not back to 0.8, unlike a button without a pressed picture.
TEST_F(ZoomPress, WithAPressedImageItDoesNotGrowButReleasesToOne)
{
    ZoomButton* b = shown(ZoomButton::itemFromNormalImage4("main_play_b.png", "main_play_g.png", {}));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->selectedImage(), nullptr);
    b->setScale(0.8f);
    b->selected();
    seconds(0.2f);
    EXPECT_FLOAT_EQ(b->scale(), 0.8f);
    b->unselected();
    seconds(0.2f);
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
}

TEST_F(ZoomLooks, LevelBoardStarsFollowTheCount)
{
    engine::TextureCache& cache = engine::TextureCache::shared();
    // The cache returns the same texture for the same file, so a star's colour can be told by
    // comparing pointers.
    const engine::Texture2D* yellow = cache.addImage("yellowstar.png");
    const engine::Texture2D* grey = cache.addImage("greystar.png");
    struct Case {
        int count;
        int yellowStars;
    };
    // Only counts from 1 to 3 turn stars yellow; 0, 4 and -1 leave all three grey, so a count that
    // is too high is not cut down to 3.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{0, 0}, Case{4, 0}, Case{-1, 0}}) {
        ZoomButton* b = ZoomButton::initFromNormalImage2("levelboard1.png", 7, c.count, "unused", {});
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->mainLabel->string(), "7");
        EXPECT_EQ(b->subLabel, nullptr);
        const engine::Size s = b->contentSize();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(b->stars[i]->texture(), i < c.yellowStars ? yellow : grey) << c.count << " star " << i;
            // The stars stand at a quarter, half and three quarters of the board's width.
            EXPECT_EQ(b->stars[i]->position(),
                      engine::Vec2(0.25f * static_cast<float>(i + 1) * s.width, 0.2f * s.height));
        }
    }
}

TEST_F(ZoomLooks, DisablingGreysTheBoardAndHidesItsContentWhenAsked)
{
    ZoomButton* b = shown(ZoomButton::initFromNormalImage2("levelboard1.png", 12, 3, "", {}));
    // Set before disabling, because the content is hidden or shown at the moment setEnabled
    // switches the state.
    b->hideContentWhenDisabled = true;
    b->setEnabled(false);
    EXPECT_EQ(b->color(), (engine::Color3B{200, 200, 200}));
    EXPECT_EQ(b->normalImage()->color(), (engine::Color3B{200, 200, 200}));
    EXPECT_EQ(b->mainLabel->color(), (engine::Color3B{192, 192, 192}));
    EXPECT_FALSE(b->mainLabel->isVisible());
    for (engine::Sprite* star : b->stars)
        EXPECT_FALSE(star->isVisible());
    b->setEnabled(true);
    EXPECT_EQ(b->normalImage()->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(b->mainLabel->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_TRUE(b->mainLabel->isVisible());
    EXPECT_TRUE(b->stars[2]->isVisible());
}

// When a picture for the disabled state exists, it alone shows that state: board and caption keep
// their full colour, where a button without one is tinted grey.
TEST_F(ZoomLooks, AButtonWithADisabledImageOnlySwitchesImages)
{
    ZoomButton* b = ZoomButton::initFromNormalImage1("levelboard1.png", 3, "go", {});
    ASSERT_NE(b->subLabel, nullptr);
    EXPECT_EQ(b->subLabel->string(), "go");
    b->setDisabledImage(engine::Sprite::create("lock.png"));
    b->setEnabled(false);
    EXPECT_EQ(b->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(b->subLabel->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_FALSE(b->isEnabled());
}

TEST_F(ZoomLooks, CaptionIsCentredAndAMissingImageMakesNoButton)
{
    ZoomButton* b = ZoomButton::initFromNormalImage3("board2.png", "||", 14, {});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mainLabel->string(), "||");
    EXPECT_EQ(b->mainLabel->fontSize(), 14.0f);
    EXPECT_EQ(b->mainLabel->position(), engine::Vec2(b->contentSize().width * 0.5f, b->contentSize().height * 0.5f));
    EXPECT_EQ(b->mainLabel->zOrder(), 100);
    // A picture that cannot be loaded yields null instead of an empty button, so a caller has to
    // check before using the result.
    EXPECT_EQ(ZoomButton::initFromNormalImage3("no-such-image.png", "x", 14, {}), nullptr);
    EXPECT_EQ(ZoomButton::itemFromNormalImage4("no-such-image.png", nullptr, {}), nullptr);
}

} // namespace
