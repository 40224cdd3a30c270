#pragma once

#include "engine/base/Color.h"

namespace engine {
class Label;
}
class Language;

// The words and colour of a floating coin label, shared by the HUD and the result overlay,
// in the language given. The text lives in the struct so that showing it allocates
// nothing.
struct CoinText {
    char text[32];
    engine::Color3B color;

    static CoinText of(int amount, const Language& language);
    // The dark rim floating texts carry, so that yellow on snow still reads.
    static void outline(engine::Label& label);
};
