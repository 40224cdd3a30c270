#include "overlays/CoinText.h"

#include "state/GameManager.h"

#include <cstdio>

namespace {
constexpr engine::Color3B kGainColor{255, 226, 4};
constexpr engine::Color3B kFiveCoinColor{252, 143, 5};
}

CoinText CoinText::of(int amount)
{
    CoinText coins{};
    if (amount >= 1) {
        std::snprintf(coins.text, sizeof coins.text, "COINS +%d", amount);
        coins.color = amount == 5 ? kFiveCoinColor : kGainColor;
    } else {
        // Widened so the most negative amount is not negated out of range.
        std::snprintf(coins.text, sizeof coins.text, "COINS -%lld", -static_cast<long long>(amount));
        coins.color = GameManager::getMenuFontColor();
    }
    return coins;
}
