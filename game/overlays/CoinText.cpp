/*
 * Turns a coin amount into a signed text and a colour that depends on gain, loss or exactly five
 * coins.
 */
#include "overlays/CoinText.h"

#include "state/GameManager.h"
#include "state/Language.h"

#include "engine/scene/Label.h"

#include <cstdio>

namespace {
constexpr engine::Color3B kGainColor{255, 226, 4};
constexpr engine::Color3B kFiveCoinColor{252, 143, 5};
constexpr engine::Color3B kOutlineColor{64, 32, 0};
constexpr float kOutlineWidth = 1.5f;

// The gain format takes an int and the loss format a long long; of() passes exactly these, so both
// languages must keep them.
struct Words {
    const char* gain;
    const char* loss;
};
constexpr Words kEnglish{"COINS +%d", "COINS -%lld"};
constexpr Words kChinese{"金币 +%d", "金币 -%lld"};
} // namespace

CoinText CoinText::of(int amount, const Language& language)
{
    const Words& words = language.chinese() ? kChinese : kEnglish;
    CoinText coins{};
    // Zero falls into the loss branch and reads "COINS -0".
    if (amount >= 1) {
        std::snprintf(coins.text, sizeof coins.text, words.gain, amount);
        coins.color = amount == 5 ? kFiveCoinColor : kGainColor;
    } else {
        // Widened so the most negative amount is not negated out of range.
        std::snprintf(coins.text, sizeof coins.text, words.loss, -static_cast<long long>(amount));
        coins.color = GameManager::getMenuFontColor();
    }
    return coins;
}

void CoinText::outline(engine::Label& label) { label.setOutline(kOutlineColor, kOutlineWidth); }
