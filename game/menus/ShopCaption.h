#pragma once

#include <string>

class Language;

// What the shop says of a product, in the language given: its name and what it changes
// (a truck its wheels' size, read from the wheel image the run sizes them by; a card the
// protection it gives).
struct ShopCaption {
    std::string name;
    std::string detail;

    static ShopCaption of(int product, const Language& language);
    // Said when the balance is short of a price.
    static const char* tooDear(const Language& language);
};
