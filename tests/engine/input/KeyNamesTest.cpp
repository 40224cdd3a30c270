/*
 * Checks that tokens and labels cover every key, with and without Shift, and every pad button,
 * that each token leads back to its own input, and that near misses are refused.
 */
#include "engine/input/KeyNames.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

TEST(KeyNames, EveryKeyAndButtonReadsBackFromItsTokenAndHasALabel)
{
    std::set<std::string> tokens;
    auto check = [&tokens](InputCode code) {
        const std::string token = inputToken(code);
        // A failed ASSERT leaves only this lambda, so the loops go on with the next input.
        ASSERT_FALSE(token.empty());
        EXPECT_FALSE(inputLabel(code).empty()) << token;
        EXPECT_TRUE(tokens.insert(token).second) << token << " names two inputs";
        EXPECT_EQ(inputFromToken(token), code) << token;
    };
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        check(InputCode::key(static_cast<Key>(k)));
        check(InputCode::key(static_cast<Key>(k), true));
    }
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
        check(InputCode::pad(static_cast<PadButton>(b)));
}

TEST(KeyNames, UnknownOrMalformedTokensAreRefused)
{
    // Case and spaces must match exactly, and Shift needs a key after it, not a pad button.
    for (const char* bad : {"", "Shift+", "pagedown", "Page Up", "Shift+PadA", "F13", " A", "Ctrl+A"})
        EXPECT_FALSE(inputFromToken(bad).has_value()) << '"' << bad << '"';
    EXPECT_EQ(inputFromToken("Shift+Tab"), InputCode::key(Key::Tab, true));
    EXPECT_EQ(inputLabel(InputCode::key(Key::PageUp)), "Page Up");
}
