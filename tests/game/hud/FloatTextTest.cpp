/*
 * Checks the HUD's short-lived texts, the coin changes shown at a given spot and the time-out
 * notice. A test starts a run, triggers a text through the HUD, steps whole frames and then looks
 * for visible labels among the HUD's children by their wording. A faded text stays a child but
 * hidden, so visibility tells a live text from a spare one.
 */
#include "tests/engine/AllocationCount.h"

#include "../contacts/RunStage.h"

#include "overlays/mainSceneHud.h"

#include "engine/scene/Label.h"

#include <vector>

namespace {

// The HUD's floating texts are made with it and shown again and again.
class FloatText : public RunStage {
protected:
    mainSceneHud* hud() const { return layer_->hud; }

    std::vector<const engine::Label*> shown(const std::string& text) const
    {
        std::vector<const engine::Label*> labels;
        for (const engine::Node* child : hud()->children()) {
            const auto* label = dynamic_cast<const engine::Label*>(child);
            if (label && label->isVisible() && label->string() == text)
                labels.push_back(label);
        }
        return labels;
    }
};

TEST_F(FloatText, PickupsInQuickSuccessionEachShowTheirOwnText)
{
    start();
    struct Case {
        int n;
        engine::Vec2 at;
        const char* text;
        engine::Color3B color;
    };
    // More than the HUD keeps ready, all in the air at once.
    std::vector<Case> cases;
    // Every third text, i = 1, 4, 7 and 10, is a +20, which gives the four +20 and eight +10
    // labels counted below.
    for (int i = 0; i < 12; ++i) {
        const float x = 40.0f + 30.0f * static_cast<float>(i);
        cases.push_back(i % 3 == 1 ? Case{20, {x, 120.0f}, "COINS +20", {255, 226, 4}}
                                   : Case{10, {x, 160.0f}, "COINS +10", {255, 226, 4}});
    }
    cases.push_back({-5, {200.0f, 200.0f}, "COINS -5", {198, 41, 0}});
    // One frame passes after each text, 13 in all, far fewer than the 120 a text lasts, so none
    // may have faded by the time they are counted.
    for (const Case& c : cases) {
        hud()->ChangeCoins(c.at, c.n);
        frames(1);
    }
    EXPECT_EQ(shown("COINS +10").size(), 8u);
    EXPECT_EQ(shown("COINS +20").size(), 4u);
    // Each case has its own position, so a label taken over by a later text while still showing
    // would leave its earlier case without a match.
    for (const Case& c : cases) {
        bool found = false;
        for (const engine::Label* label : shown(c.text))
            found = found || (label->position() == c.at && label->color() == c.color);
        EXPECT_TRUE(found) << c.text << " at " << c.at.x;
    }
}

TEST_F(FloatText, AFadedTextIsReusedFromFullOpacityAndScaleOne)
{
    start();
    hud()->ChangeCoins({100.0f, 150.0f}, 20);
    frames(60);
    ASSERT_EQ(shown("COINS +20").size(), 1u);
    EXPECT_FLOAT_EQ(shown("COINS +20")[0]->scale(), 1.5f);
    // With the 60 frames before, this makes 121, one past the two seconds a text lasts.
    frames(61);
    EXPECT_TRUE(shown("COINS +20").empty());

    // Counted once the first text is hidden: an unchanged count after the next call means a label
    // was reused, not added.
    const std::size_t children = hud()->children().size();
    hud()->ChangeCoins({300.0f, 90.0f}, 10);
    EXPECT_EQ(hud()->children().size(), children);
    ASSERT_EQ(shown("COINS +10").size(), 1u);
    const engine::Label* again = shown("COINS +10")[0];
    EXPECT_EQ(again->opacity(), 255);
    EXPECT_FLOAT_EQ(again->scale(), 1.0f);
    EXPECT_EQ(again->position(), engine::Vec2(300.0f, 90.0f));
    frames(60);
    EXPECT_FLOAT_EQ(again->scale(), 1.5f);
    EXPECT_NEAR(again->opacity(), 128, 1);
}

TEST_F(FloatText, TimeOutGrowsFourfoldAndFadesOverThreeSeconds)
{
    start();
    hud()->showTimeOut();
    ASSERT_EQ(shown("Time out!").size(), 1u);
    const engine::Label* notice = shown("Time out!")[0];
    EXPECT_EQ(notice->color(), (engine::Color3B{198, 41, 0}));
    EXPECT_EQ(notice->position(), engine::Vec2(240.0f, 160.0f));
    EXPECT_EQ(notice->fontSize(), 20.0f);
    // Half of the three seconds: the scale is halfway from 1 to 4, which is 2.5, and the opacity
    // about half of 255.
    frames(90);
    EXPECT_FLOAT_EQ(notice->scale(), 2.5f);
    EXPECT_NEAR(notice->opacity(), 128, 1);
    frames(91);
    EXPECT_EQ(notice->opacity(), 0);
}

TEST_F(FloatText, CoinTextsAndTheProtectionBarOnceWarmAllocateNothing)
{
    start();
    layer_->pauseSchedulerAndActions(); // the clock would refresh the HUD meanwhile
    hud()->ChangeCoins({100.0f, 150.0f}, 10);
    hud()->ChangeCoins({150.0f, 150.0f}, 20);
    hud()->setInfo(10, 100, 45, 0);
    // Outlasts the two-second coin texts, so the measured calls find their labels idle again and
    // any first-use allocation is already done.
    frames(130);
    const long before = alloc_count::now();
    hud()->ChangeCoins({100.0f, 150.0f}, 20);
    hud()->ChangeCoins({150.0f, 150.0f}, 10);
    hud()->showTimeOut();
    hud()->setInfo(90, 100, 45, 0);
    // Just over half a second, enough for the bar to reach 10 of 100 left; the HUD's own actions
    // go on although the layer is paused.
    frames(31);
    EXPECT_EQ(alloc_count::now() - before, 0);
    EXPECT_FLOAT_EQ(hud()->lifeBar->scaleX(), 0.1f);
    EXPECT_EQ(hud()->lifeLabel->string(), "10/100");
}

} // namespace
