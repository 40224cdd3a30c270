#include "overlays/CoinText.h"
#include "state/Language.h"

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The edges the callers never reach: the first amount that counts as a gain, zero shown as
// a loss, and the most negative amount, whose negation must not overflow.
TEST(CoinText, EdgesOfTheSignAndTheRange)
{
    struct Case {
        int amount;
        const char* text;
        engine::Color3B color;
    };
    for (const Case& c :
         {Case{1, "COINS +1", {255, 226, 4}}, Case{0, "COINS -0", {198, 41, 0}},
          Case{INT_MAX, "COINS +2147483647", {255, 226, 4}}, Case{INT_MIN, "COINS -2147483648", {198, 41, 0}}}) {
        const CoinText coins = CoinText::of(c.amount, Language());
        EXPECT_EQ(std::string(coins.text), c.text);
        EXPECT_EQ(coins.color, c.color) << c.text;
    }
}

TEST(CoinText, ChineseOnAChineseDevice)
{
    engine::HeadlessPlatform platform(480, 320);
    platform.setDeviceLanguage("zh_CN");
    engine::Director::shared().reset();
    engine::Director::shared().setPlatform(&platform);
    // One language object throughout: it follows the device, not the language it was made in.
    const Language device;
    EXPECT_EQ(std::string(CoinText::of(20, device).text), "金币 +20");
    EXPECT_EQ(std::string(CoinText::of(-5, device).text), "金币 -5");
    engine::Director::shared().reset();
    EXPECT_EQ(std::string(CoinText::of(20, device).text), "COINS +20");
}

} // namespace
