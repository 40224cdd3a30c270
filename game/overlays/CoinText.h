#pragma once

#include "engine/base/Color.h"

// The words and colour of a floating coin label, shared by the HUD and the result overlay.
// The text lives in the struct so that showing it allocates nothing.
struct CoinText {
    char text[24];
    engine::Color3B color;

    static CoinText of(int amount);
};
