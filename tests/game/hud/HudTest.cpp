/*
 * Checks the HUD that a run builds: where its boards, bars and buttons stand, what they show, and
 * how pausing treats them. Each test starts a run through the stage, calls the HUD directly or
 * lets frames pass, and reads the resulting nodes. Settings such as the language and touch
 * steering are put in place before the run starts, and a test that needs a second run first resets
 * the director and drains the autorelease pool. Tests that feed their own values to setInfo pause
 * the layer, or its clock would overwrite them.
 */
#include "../contacts/RunStage.h"

#include "menus/ZoomButton.h"
#include "overlays/mainSceneHud.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/PressButton.h"

namespace {

class Hud : public RunStage {
protected:
    mainSceneHud* hud() const { return layer_->hud; }

    // Rounds to the nearest whole frame, since a product such as 0.6 * 60 may come out slightly
    // under 36 and would lose a frame if cut off.
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A label showing text; a faded floating text is hidden and no longer counts.
    const engine::Label* hudLabel(const std::string& text) const
    {
        // Searches direct children only and returns the first match, so captions inside the boards
        // are not found here.
        for (const engine::Node* child : hud()->children()) {
            const auto* label = dynamic_cast<const engine::Label*>(child);
            if (label && label->isVisible() && label->string() == text)
                return label;
        }
        return nullptr;
    }
};

TEST_F(Hud, TheTopRowStandsWhereItBelongs)
{
    start();
    const engine::Size win = engine::Director::shared().winSize();
    const float top = 0.948f * win.height;
    struct Case {
        ZoomButton* board;
        float x;
    };
    // Each in a menu of its own at its place; the info boards do not react to a finger.
    for (const Case& c :
         {Case{hud()->levelBoard, 0.1f * win.width}, Case{hud()->scoreBoard, 0.3f * win.width},
          Case{hud()->lifeBoard, 0.5f * win.width}, Case{hud()->clockBoard, 0.7f * win.width},
          Case{hud()->pauseButton, 0.99f * win.width - hud()->pauseButton->contentSize().width * 0.5f}}) {
        ASSERT_NE(c.board, nullptr);
        // With the board alone in its menu, the menu's position can be read as the board's place
        // in the row.
        ASSERT_EQ(c.board->parent()->children().size(), 1u);
        EXPECT_FLOAT_EQ(c.board->parent()->position().x, c.x);
        EXPECT_FLOAT_EQ(c.board->parent()->position().y, top);
        // True for the four info boards and false for the pause button, the one that still grows
        // when pressed.
        EXPECT_EQ(c.board->noZoom, c.board != hud()->pauseButton);
        EXPECT_EQ(c.board->mainLabel->fontSize(), 14.0f);
    }
    EXPECT_EQ(hud()->pauseButton->mainLabel->string(), "||");
    EXPECT_EQ(hud()->lifeBoard->mainLabel->string(), "");

    // The bar covers its frame and shortens towards its left end; its text sits on it.
    EXPECT_EQ(hud()->lifeBackground->position(), engine::Vec2(0.5f * win.width, top));
    // Anchored at its left edge, the bar keeps that edge in place when scaleX falls. Its x is
    // therefore half a bar width left of the centre, so that the full bar lies centred on its
    // frame.
    EXPECT_EQ(hud()->lifeBar->anchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_FLOAT_EQ(hud()->lifeBar->position().x, 0.5f * win.width - hud()->lifeBar->contentSize().width * 0.5f);
    EXPECT_EQ(hud()->lifeLabel->position(), hud()->lifeBackground->position());
    // At the captions' size, and within the bar even for the strongest protection.
    EXPECT_EQ(hud()->lifeLabel->fontSize(), static_cast<float>(GameManager::getBigFontSize()));
    EXPECT_GT(hud()->lifeLabel->outlineWidth(), 0.0f);
    // No damage out of 500 makes the text "500/500", a wide one to fit inside the frame.
    hud()->setInfo(0, 500, 90, 0);
    EXPECT_LE(hud()->lifeLabel->contentSize().width, hud()->lifeBackground->contentSize().width);

    // The score and clock icons sit at their boards' left ends.
    for (ZoomButton* board : {hud()->scoreBoard, hud()->clockBoard}) {
        // The icon has no field to read it from here, so it is found as the child that is neither
        // the board's picture nor its caption.
        const engine::Node* icon = nullptr;
        for (const engine::Node* child : board->children()) {
            if (child != board->normalImage() && child != board->mainLabel)
                icon = child;
        }
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->position(), engine::Vec2(icon->contentSize().width * 0.5f, board->contentSize().height * 0.5f));
    }
}

// The bar shows the part of the protection that is left: 30 damage of 100 leaves 70, a scale of
// 0.7. Damage beyond the protection, 150 of 100, stops at "0/100" and an empty bar instead of
// going negative.
TEST_F(Hud, SetInfoShowsTheRemainingProtectionTimeAndScore)
{
    start();
    layer_->pauseSchedulerAndActions(); // the clock would refresh the HUD meanwhile
    struct Case {
        int damage, protection, seconds, score;
        float bar;
        const char* life;
    };
    for (const Case& c : {Case{30, 100, 45, 120, 0.7f, "70/100"}, Case{150, 100, 45, 0, 0.0f, "0/100"},
                          Case{0, 200, 90, 5, 1.0f, "200/200"}}) {
        hud()->setInfo(c.damage, c.protection, c.seconds, c.score);
        // The bar moves to its new length over time, while the captions are set at once; this wait
        // lets it arrive.
        seconds(0.6f);
        EXPECT_FLOAT_EQ(hud()->lifeBar->scaleX(), c.bar) << c.life;
        EXPECT_EQ(hud()->lifeBar->scaleY(), 1.0f);
        EXPECT_EQ(hud()->lifeLabel->string(), c.life);
        EXPECT_EQ(hud()->clockBoard->mainLabel->string(), "      " + std::to_string(c.seconds));
        EXPECT_EQ(hud()->scoreBoard->mainLabel->string(), "      " + std::to_string(c.score));
    }
}

// The second call changes only the clock, from 90 to 80, and comes while the bar is still moving.
// The fraction stays 0.5, so the movement already under way must go on and end at 0.5 after half a
// second in all.
TEST_F(Hud, TheSameFractionStartsNoNewBarAnimation)
{
    start();
    layer_->pauseSchedulerAndActions();
    hud()->setInfo(50, 100, 90, 0);
    seconds(0.25f);
    hud()->setInfo(50, 100, 80, 0);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(hud()->lifeBar->scaleX(), 0.5f);
    EXPECT_EQ(hud()->lifeFraction, 0.5f);
}

TEST_F(Hud, TheClockCountsDownOnTheBoard)
{
    start();
    // Slightly more than three seconds, so that rounding in the summed frame times cannot hold
    // back the third tick; 90 minus 3 leaves 87.
    seconds(3.05f);
    EXPECT_EQ(layer_->timeLeft(), 87);
    EXPECT_EQ(hud()->clockBoard->mainLabel->string(), "      87");
}

// The mark's x is the board's centre - 125 + 250 * fraction: 0.5 puts it on the centre and 1.0 at
// 125 points to the right.
TEST_F(Hud, TheProgressMarkTravels250PointsCentredOnTheBoard)
{
    start();
    const float centre = hud()->progressBoard->position().x;
    hud()->setWay(0.5f);
    EXPECT_FLOAT_EQ(hud()->progressTruck->position().x, centre);
    hud()->setWay(1.0f);
    EXPECT_FLOAT_EQ(hud()->progressTruck->position().x, centre + 125.0f);
    EXPECT_EQ(hud()->progressBoard->zOrder(), -1);
    // The driving loop moves it every frame.
    frames(1);
    // After one frame the value set by hand is gone, replaced by the truck's x as a fraction of
    // the level's width.
    EXPECT_FLOAT_EQ(hud()->progressTruck->position().x,
                    centre - 125.0f + 250.0f * layer_->truck->position().x / layer_->levelWidth());
}

TEST_F(Hud, CoinTextsTakeTheirColourFromTheAmount)
{
    start();
    struct Case {
        int n;
        const char* text;
        engine::Color3B color;
    };
    // A gain of 20 is yellow, a gain of 5 orange and a loss red; the minus sign of a loss comes
    // from the number itself.
    for (const Case& c : {Case{20, "COINS +20", {255, 226, 4}}, Case{5, "COINS +5", {252, 143, 5}},
                          Case{-5, "COINS -5", {198, 41, 0}}}) {
        hud()->ChangeCoins({100.0f, 150.0f}, c.n);
        const engine::Label* label = hudLabel(c.text);
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->color(), c.color);
        EXPECT_EQ(label->position(), engine::Vec2(100.0f, 150.0f));
    }
    seconds(1.0f);
    EXPECT_FLOAT_EQ(hudLabel("COINS +20")->scale(), 1.5f);
    // Now 2.1 seconds in, past the two-second life of the text, so the label is hidden and the
    // search no longer finds it.
    seconds(1.1f);
    EXPECT_EQ(hudLabel("COINS +20"), nullptr);
}

TEST_F(Hud, LevelBoardAndTimeOutReadInTheDeviceLanguage)
{
    GameManager::sharedGameManager()->currentLevel = 4;
    start(4);
    EXPECT_EQ(hud()->levelBoard->mainLabel->string(), "Level 4");
    // The first run is taken down completely before the language changes, and the second start
    // then builds its boards in Chinese.
    engine::Director::shared().reset();
    engine::AutoreleasePool::shared().drain();
    platform_.setDeviceLanguage("zh");
    setWidth(480.0f);
    start(4);
    // The Chinese board's caption is the number alone, on a picture of its own. The cache hands
    // out one texture per file name, so comparing pointers is enough to tell which picture is
    // used.
    EXPECT_EQ(hud()->levelBoard->mainLabel->string(), "4");
    EXPECT_EQ(static_cast<engine::Sprite*>(hud()->levelBoard->normalImage())->texture(),
              engine::TextureCache::shared().addImage("game_level-cn.png"));
    hud()->showTimeOut();
    EXPECT_NE(hudLabel("时间到！"), nullptr);
    EXPECT_EQ(hudLabel("Time out!"), nullptr);
    platform_.setDeviceLanguage("en");
}

// The buttons are made while the HUD is built, so touchSteering has to be set before start. A run
// without it leaves the pointers null.
TEST_F(Hud, TouchModeBuildsTheFourButtonsAtTheCorners)
{
    start();
    EXPECT_EQ(hud()->accelButton, nullptr);
    engine::Director::shared().reset();
    engine::AutoreleasePool::shared().drain();
    setWidth(480.0f);
    GameManager::sharedGameManager()->touchSteering = true;
    start();
    // The lower buttons, with radius 32 and centres 32 from both edges, just touch the screen's
    // sides. The upper ones sit at 64 * 1.6 = 102.4, which is 70.4 higher and leaves a gap of 6.4
    // between the circles.
    const float w = 480.0f;
    struct Case {
        engine::PressButton* button;
        engine::Vec2 centre;
    };
    for (const Case& c : {Case{hud()->accelButton, {32.0f, 32.0f}}, Case{hud()->brakeButton, {32.0f, 64.0f * 1.6f}},
                          Case{hud()->clockwiseButton, {w - 32.0f, 64.0f * 1.6f}},
                          Case{hud()->counterclockwiseButton, {w - 32.0f, 32.0f}}}) {
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->position(), c.centre);
        EXPECT_EQ(c.button->radius(), 32.0f);
        EXPECT_FALSE(c.button->isToggleable());
    }
}

TEST_F(Hud, PauseHidesTheItemsOnceAndResumeBringsThemBack)
{
    start();
    hud()->actionPause();
    engine::Layer* overlay = hud()->pauseLayer;
    ASSERT_NE(overlay, nullptr);
    // A second pause while paused must keep the same overlay; a new one would leave the first
    // behind with nothing pointing to it.
    hud()->actionPause();
    EXPECT_EQ(hud()->pauseLayer, overlay);
    int overlays = 0;
    // The overlay is the child at z-order 100; each comparison adds 0 or 1 to the count.
    for (const engine::Node* child : hud()->children())
        overlays += child->zOrder() == 100;
    EXPECT_EQ(overlays, 1);
    EXPECT_TRUE(GameManager::sharedGameManager()->paused);
    EXPECT_TRUE(layer_->isSchedulerAndActionsPaused());
    EXPECT_FALSE(hud()->pauseButton->isVisible());
    EXPECT_FALSE(hud()->lifeBar->isVisible());
    // The overlay's column reaches down over the route bar, which is put away meanwhile.
    EXPECT_FALSE(hud()->routeBarShown());
    EXPECT_FALSE(hud()->progressTruck->isVisible());
    EXPECT_FALSE(hud()->progressBoard->isVisible());

    // Frames keep running during the pause, and two seconds of them must not take anything off the
    // clock.
    const int clock = layer_->timeLeft();
    seconds(2.0f);
    EXPECT_EQ(layer_->timeLeft(), clock);

    // Undoes the whole pause: the flag, the overlay pointer, the hidden items and the stopped
    // layer all go back.
    hud()->removePause();
    EXPECT_FALSE(GameManager::sharedGameManager()->paused);
    EXPECT_EQ(hud()->pauseLayer, nullptr);
    EXPECT_TRUE(hud()->pauseButton->isVisible());
    EXPECT_TRUE(hud()->routeBarShown());
    EXPECT_TRUE(hud()->progressTruck->isVisible());
    EXPECT_TRUE(hud()->progressBoard->isVisible());
    EXPECT_FALSE(layer_->isSchedulerAndActionsPaused());
}

} // namespace
