/*
 * Ends runs through the HUD and checks the overlay that follows: its notice, stars, figures and
 * button column, the rewards it grants and the scene its buttons lead to. finish() shows the
 * overlay and keeps a pointer to it, land() lets the animations come to rest, and the tests then
 * read what is on show. A press takes effect at once on scores and coins, but a change of scene
 * needs settle() before the new layer is looked up. The star and back-key tests step the clock by
 * hand instead, because they look at moments in between.
 */
#include "OverlayStage.h"

#include "menus/PurchaseLayer.h"
#include "menus/adTimeLayer.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/RunResultBoard.h"
#include "replay/RunRecords.h"

#include "engine/render/FontCache.h"

#include "engine/scene/Label.h"

#include <functional>

namespace {

class ResultOverlayTest : public OverlayStage {
protected:
    // Ends a run of level with the outcome and shows the overlay as the HUD does.
    PassLevelLayer* finish(int level, simulation::Outcome outcome, std::int32_t score = 0, std::int32_t coins = 0)
    {
        // As at a real end: the run is over, so nothing is picked up under the overlay.
        endRunQuietly(drive(level));
        // The score and coins reach the overlay through this ending, not through anything picked
        // up in the drive, so a test chooses them freely.
        hud()->showPassLayer(fixture::runEnding(level, outcome, score, coins));
        overlay = find<PassLevelLayer>();
        return overlay;
    }

    // Waits for the column to slide in and the stars to land.
    void land() { seconds(2.6f); }

    // A pass has three stars, yellow for those earned and grey for the rest. A failure has neither
    // colour, so there the two counts add up to 0.
    int yellowStars() const { return spritesShowing(overlay, "yellowstarbig.png"); }
    int greyStars() const { return spritesShowing(overlay, "greystarbig.png"); }

    // Null until finish() sets it. Leaving by a button frees the overlay, so after such a press
    // and settle() this must not be read until finish() has run again, as it does on each lap of
    // the looping tests.
    PassLevelLayer* overlay = nullptr;
};

TEST_F(ResultOverlayTest, PassShowsTheNoticeStarsAndNextLevel)
{
    // 420 points earn two yellow stars and leave one grey; the 900 points of the fade test earn
    // all three.
    finish(12, simulation::Outcome::Passed, 420);
    ASSERT_NE(overlay, nullptr);
    // Read before any time passes: the dimming, about a quarter of 255, is there from the start
    // and does not wait for the column.
    EXPECT_EQ(overlay->opacity(), 64);
    land();
    EXPECT_EQ(spritesShowing(overlay, "congratulations.png"), 1);
    EXPECT_EQ(yellowStars(), 2);
    EXPECT_EQ(greyStars(), 1);
    // What a slot does depends on the ending. Here slot 0 goes on to the next level and slot 1
    // retries; after a failure or the last level, slot 0 retries and slot 1 opens the main menu.
    const std::vector<ZoomButton*> buttons = column(overlay);
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_TRUE(shows(buttons[0], "pass_next.png"));
    EXPECT_TRUE(shows(buttons[1], "pass_retry.png"));
    EXPECT_TRUE(shows(buttons[4], "double_video.png"));
    EXPECT_GT(centreOf(buttons[4]).y, 0.0f) << "the column slid on screen";

    press(buttons[0]);
    settle();
    EXPECT_EQ(game().currentLevel, 13);
    EXPECT_NE(find<mainSceneLayer>(), nullptr);
    EXPECT_EQ(find<PassLevelLayer>(), nullptr);
    // Not being found in the scene would also be true of a layer that leaked; the log line shows
    // it was destroyed.
    EXPECT_TRUE(log.contains("PassLevelLayer dealloc"));
}

// The run's figures stand beside the stars, clear of the notice above and the column
// beside them, in either language and at either end of the widths; the route bar under the
// column is put away.
TEST_F(ResultOverlayTest, TheFiguresStandBesideTheStarsClearOfTheColumn)
{
    // Half the cases draw Chinese text, so the fallback font has to be in place before their
    // labels are made and measured.
    engine::FontCache::shared().setFallback("Moire-cn.otf");
    struct Case {
        float width;
        const char* language;
        const char* timeCaption;
    };
    for (const Case& c :
         {Case{480, "en", "Time"}, Case{720, "en", "Time"}, Case{480, "zh", "时间"}, Case{720, "zh", "时间"}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.width)) + " " + c.language);
        // The records are shared by the whole process, so each case starts from new ones before it
        // stores its own two runs.
        replay::RunRecords::resetShared();
        setScreenWidth(c.width);
        setLanguage(c.language);
        replay::Replay best;
        best.level = 5;
        best.outcome = replay::Outcome::Pass;
        best.runs = {{1200, 0}};
        replay::RunRecords::shared().store(best);
        replay::Replay run = best;
        // 1389 steps at 60 a second are 23.15 s, the time expected on the board. It is slower than
        // the 1200 steps (20.00 s) stored first, so it becomes the last run without replacing the
        // best.
        run.runs = {{1389, 0}};
        run.coins = 40;
        run.score = 512;
        replay::RunRecords::shared().store(run);
        finish(5, simulation::Outcome::Passed, 512);
        ASSERT_NE(overlay, nullptr);
        land();
        EXPECT_FALSE(hud()->routeBarShown());

        const RunResultBoard* board = find<RunResultBoard>();
        ASSERT_NE(board, nullptr);
        std::vector<std::string> texts;
        // The box starts inside out, with left at the full width and right at 0, so the first
        // label sets all four edges and later ones can only widen it.
        float left = c.width, right = 0, bottom = kH, top = 0;
        // A std::function rather than auto, because the lambda calls itself. Each label is noted
        // before its children are walked, which fixes the order behind the indices into texts.
        std::function<void(const engine::Node*)> walk = [&](const engine::Node* n) {
            for (const engine::Node* child : n->children()) {
                if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
                    texts.push_back(label->string());
                    const engine::Size size = label->contentSize();
                    // Labels sit at different depths under the board, so their corners are
                    // compared in world space.
                    const engine::Vec2 a = label->convertToWorldSpace({0, 0});
                    const engine::Vec2 b = label->convertToWorldSpace({size.width, size.height});
                    left = std::min(left, a.x);
                    bottom = std::min(bottom, a.y);
                    right = std::max(right, b.x);
                    top = std::max(top, b.y);
                }
                walk(child);
            }
        };
        walk(board);
        // An assertion, since the lines below index up to 7 and would read past the end of a
        // shorter list.
        ASSERT_GE(texts.size(), 9u);
        EXPECT_EQ(texts[0], c.timeCaption);
        EXPECT_EQ(texts[1], std::string(c.language[0] == 'z' ? "23.15 秒" : "23.15 s"));
        EXPECT_EQ(texts[5], "40");
        EXPECT_EQ(texts[7], "512");

        float columnLeft = c.width;
        for (const ZoomButton* button : column(overlay))
            columnLeft = std::min(columnLeft, button->convertToWorldSpace({0, 0}).x);
        float noticeBottom = kH;
        for (const engine::Node* child : overlay->children())
            if (shows(child, "congratulations.png"))
                noticeBottom = child->boundingBox().minY();
        EXPECT_GT(left, 0.0f);
        EXPECT_LT(right, columnLeft);
        // Heights grow upwards, so lying below the notice means that the top of the figures is
        // under the notice's lower edge.
        EXPECT_LT(top, noticeBottom);
        EXPECT_GT(bottom, 0.0f);
        setLanguage("en");
    }
    engine::FontCache::shared().setFallback("");
}

TEST_F(ResultOverlayTest, StarsFadeInOneAfterAnother)
{
    finish(4, simulation::Outcome::Passed, 900);
    std::vector<engine::Sprite*> stars;
    // Child order is also the order in which the stars fade in, so stars[0] is the first to
    // appear.
    for (engine::Node* n : overlay->children())
        if (shows(n, "yellowstarbig.png"))
            stars.push_back(static_cast<engine::Sprite*>(n));
    ASSERT_EQ(stars.size(), 3u);
    // The waits add up: at 0.9 s the first star is still invisible, at 1.3 s it is full while the
    // second has not begun, and at 2.8 s the third has landed at its normal size.
    seconds(0.9f);
    EXPECT_EQ(stars[0]->opacity(), 0);
    seconds(0.4f);
    EXPECT_EQ(stars[0]->opacity(), 255);
    EXPECT_EQ(stars[1]->opacity(), 0);
    seconds(1.5f);
    EXPECT_EQ(stars[2]->opacity(), 255);
    EXPECT_FLOAT_EQ(stars[2]->scale(), 1.0f);
}

TEST_F(ResultOverlayTest, LastLevelStampsAndLeadsToTheMainMenu)
{
    finish(60, simulation::Outcome::Passed, 800);
    land();
    EXPECT_EQ(spritesShowing(overlay, "goodjob.png"), 1);
    EXPECT_EQ(spritesShowing(overlay, "mission_completed.png"), 1);
    // The stamp is checked at rest, full size and tilted by 45 degrees, which holds only once
    // land() has let its animation finish.
    for (engine::Node* n : overlay->children())
        if (shows(n, "mission_completed.png")) {
            EXPECT_FLOAT_EQ(n->scale(), 1.0f);
            EXPECT_FLOAT_EQ(n->rotation(), -45.0f);
        }
    // Level 60 has no next level, so the column starts with retry and the menu takes slot 1.
    const std::vector<ZoomButton*> buttons = column(overlay);
    EXPECT_TRUE(shows(buttons[0], "pass_retry.png"));
    EXPECT_TRUE(shows(buttons[1], "pause_menu.png"));
    EXPECT_TRUE(shows(buttons[4], "pass_level_video.png"));
    press(buttons[1]);
    settle();
    EXPECT_NE(find<mainMenuLayer>(), nullptr);
}

TEST_F(ResultOverlayTest, FailuresShowTheirNoticeAndNoStars)
{
    struct Case {
        simulation::Outcome outcome;
        const char* notice;
    };
    for (const Case c : {Case{simulation::Outcome::TimedOut, "gameover_time_isup.png"},
                         Case{simulation::Outcome::Wrecked, "gameover_crash.png"}}) {
        SCOPED_TRACE(c.notice);
        finish(5, c.outcome);
        land();
        EXPECT_EQ(spritesShowing(overlay, c.notice), 1);
        EXPECT_EQ(yellowStars() + greyStars(), 0);
        const std::vector<ZoomButton*> buttons = column(overlay);
        EXPECT_TRUE(shows(buttons[0], "pass_retry.png"));
        EXPECT_TRUE(shows(buttons[1], "pause_menu.png"));
        press(buttons[0]);
        settle();
        EXPECT_EQ(game().currentLevel, 5) << "retry plays the same level";
        EXPECT_NE(find<mainSceneLayer>(), nullptr);
    }
}

TEST_F(ResultOverlayTest, VideoRewardAfterAFailureOpensTheLevel)
{
    // before and after are the stored score of level 7, the level that was failed; nextAfter is
    // that of level 8, which starts at 0.
    struct Case {
        std::int32_t before;
        std::int32_t after;
        std::int32_t nextAfter;
    };
    // The reward lifts level 7 to 600 and unlocks level 8, whether level 7 was merely unlocked or
    // had 200. A score of 700 is already higher, so it is not lowered and level 8 stays at 0.
    for (const Case c : {Case{GameState::kUnlocked, 600, GameState::kUnlocked}, Case{700, 700, 0},
                         Case{200, 600, GameState::kUnlocked}}) {
        SCOPED_TRACE(c.before);
        state().setScore(7, c.before);
        state().setScore(8, 0);
        finish(7, simulation::Outcome::TimedOut);
        land();
        // Forgets the calls made while the overlay was built, so that the count and calls()[0]
        // below belong to the press alone.
        host.clear();
        press(column(overlay)[4]);
        EXPECT_EQ(host.count("hasGS"), 1);
        EXPECT_EQ(host.calls()[0].code, PassLevelLayer::kVideoPlayQuestion);
        EXPECT_EQ(state().getScore(7), c.after);
        EXPECT_EQ(state().getScore(8), c.nextAfter);
        settle();
        EXPECT_NE(find<levelLayer>(), nullptr);
    }
}

TEST_F(ResultOverlayTest, VideoRewardAfterAPassDoublesTheRunCoinsOnce)
{
    finish(2, simulation::Outcome::Passed, 300, 60);
    land();
    ZoomButton* video = column(overlay)[4];
    press(video);
    EXPECT_EQ(state().getCoins(), 220);
    // With the button hidden the player has nothing left to press, which keeps the doubling to one
    // time.
    EXPECT_FALSE(video->isVisible());
    engine::Label* coins = nullptr;
    // Keeps the last label among the direct children, which is the coins line. It shows this run's
    // 60 coins doubled, 120, and not the total of 220.
    for (engine::Node* n : overlay->children())
        if (auto* label = dynamic_cast<engine::Label*>(n))
            coins = label;
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->string(), "COINS +120");
    EXPECT_EQ(coins->color(), (engine::Color3B{255, 226, 4}));
    // A second GameState reads the same file, so the 220 coins are shown to be saved and not just
    // held in memory.
    GameState reread(state().path());
    reread.readData();
    EXPECT_EQ(reread.getCoins(), 220);
    EXPECT_NE(find<PassLevelLayer>(), nullptr) << "a pass's reward stays on the overlay";
}

TEST_F(ResultOverlayTest, WithoutAVideoTheLastButtonShares)
{
    // Has to be set before finish(), because the overlay asks whether there is a video while it
    // chooses its last button.
    host.setHasGSAnswer(PassLevelLayer::kVideoOfferQuestion, 2);
    finish(2, simulation::Outcome::Passed, 300);
    land();
    ZoomButton* last = column(overlay)[4];
    EXPECT_TRUE(shows(last, "pass_share.png"));
    press(last);
    EXPECT_EQ(host.count("shareME"), 1);
}

TEST_F(ResultOverlayTest, AfterTwoSecondsTheBackKeyWorksAndTheInterstitialRuns)
{
    finish(2, simulation::Outcome::TimedOut);
    host.clear();
    // At 1.9 s the back key is still ignored and the host has not been asked for an ad. The next
    // 0.2 s pass the two-second mark, where both change.
    seconds(1.9f);
    backKey();
    EXPECT_EQ(find<PassLevelLayer>(), overlay);
    EXPECT_FALSE(game().skipForegroundAd);
    EXPECT_EQ(host.count("hasGS"), 0);
    seconds(0.2f);
    EXPECT_TRUE(game().skipForegroundAd);
    EXPECT_EQ(host.count("hasGS"), 1);
    EXPECT_NE(find<adTimeLayer>(), nullptr);
    // The interstitial is called for only after adTimeLayer has been up for a while, hence the
    // extra second.
    seconds(1.0f);
    ASSERT_EQ(host.count("showIT"), 1);
    EXPECT_EQ(host.calls().back().code, 1);

    backKey();
    settle();
    EXPECT_NE(find<mainMenuLayer>(), nullptr);
    EXPECT_FALSE(game().skipForegroundAd) << "cleared with the overlay";
}

TEST_F(ResultOverlayTest, ShopAndLevelButtonsLeave)
{
    for (int index : {2, 3}) {
        finish(2, simulation::Outcome::Passed, 300);
        land();
        press(column(overlay)[static_cast<std::size_t>(index)]);
        settle();
        // Both layers are checked on each lap, so a shop left over from the first lap would fail
        // the second.
        EXPECT_EQ(find<PurchaseLayer>() != nullptr, index == 2);
        EXPECT_EQ(find<levelLayer>() != nullptr, index == 3);
    }
}

TEST_F(ResultOverlayTest, ResultSwitchesToTheMenuTrack)
{
    game().playBgAudio(true);
    drive(2);
    ASSERT_EQ(audio->lastMusic(), "bgaudio.mp3");
    // Called directly instead of through finish(), so that the driving music can be checked
    // between the start of the run and its result.
    hud()->showPassLayer(fixture::runEnding(2, simulation::Outcome::TimedOut));
    EXPECT_EQ(audio->lastMusic(), "menubgaudio.mp3");
    EXPECT_GE(host.count("showAD"), 1);
}

} // namespace
