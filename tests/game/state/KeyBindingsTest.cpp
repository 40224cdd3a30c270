/*
 * Checks the table that links keys and pad buttons to actions, starting from the defaults each
 * time. One input may serve several actions if they apply in different places, so a press is asked
 * about together with an action. Text values are read and written per action, and a round trip
 * must give an equal table. Binding changes the same lists, within a fixed size and without
 * touching the host's inputs.
 */
#include "state/KeyBindings.h"

#include "engine/input/KeyNames.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::InputCode;
using engine::Key;
using engine::PadButton;

namespace {

InputCode key(Key k, bool shift = false) { return InputCode::key(k, shift); }
InputCode pad(PadButton b) { return InputCode::pad(b); }

} // namespace

TEST(KeyBindings, DefaultPressesMeanTheirActions)
{
    const KeyBindings b = KeyBindings::defaults();
    struct Case {
        InputCode press;
        KeyAction action;
        bool expected;
    };
    // Right appears twice because it means one thing in a menu and another while driving. Shift is
    // ignored for Accelerate but not for MenuNext, since Shift+Tab is bound to MenuPrevious. The
    // last case is a negative one: the right trigger accelerates.
    for (const Case& c : {
             Case{key(Key::Right), KeyAction::MenuRight, true},
             Case{key(Key::Right), KeyAction::Accelerate, true},
             Case{key(Key::Right, true), KeyAction::Accelerate, true}, // Shift held still drives
             Case{key(Key::Tab), KeyAction::MenuNext, true},
             Case{key(Key::Tab, true), KeyAction::MenuNext, false}, // Shift+Tab has its own action
             Case{key(Key::Tab, true), KeyAction::MenuPrevious, true},
             Case{key(Key::Enter), KeyAction::MenuPress, true},
             Case{key(Key::Space), KeyAction::MenuPress, true},
             Case{pad(PadButton::South), KeyAction::MenuPress, true},
             Case{pad(PadButton::East), KeyAction::Back, true},
             Case{pad(PadButton::Start), KeyAction::Pause, true},
             Case{pad(PadButton::LeftShoulder), KeyAction::WholeLevel, true},
             Case{key(Key::V), KeyAction::WholeLevel, true},
             Case{key(Key::PageDown), KeyAction::NextLevel, true},
             Case{key(Key::F1), KeyAction::Help, true},
             Case{pad(PadButton::RightTrigger), KeyAction::Brake, false},
         })
        EXPECT_EQ(b.matches(c.action, c.press), c.expected)
            << engine::inputToken(c.press) << " as " << KeyBindings::info(c.action).token;
}

TEST(KeyBindings, NoDefaultInputDoesTwoThingsInOnePlace)
{
    const KeyBindings b = KeyBindings::defaults();
    std::array<KeyAction, KeyBindings::kActionCount> out{};
    for (int a = 0; a < KeyBindings::kActionCount; ++a) {
        const auto action = static_cast<KeyAction>(a);
        EXPECT_FALSE(b.inputsOf(action).empty()) << KeyBindings::info(action).token;
        for (InputCode input : b.inputsOf(action)) {
            const auto clash = b.conflicts(action, input, out);
            // The message is built only when the check fails, so front() is not called on an empty
            // result.
            EXPECT_TRUE(clash.empty()) << KeyBindings::info(action).token << " shares an input with "
                                       << KeyBindings::info(clash.front()).token;
        }
    }
    EXPECT_EQ(b.conflicts(KeyAction::Restart, key(Key::P), out).front(), KeyAction::Pause);
    EXPECT_TRUE(b.conflicts(KeyAction::Accelerate, key(Key::Up), out).size() == 1) << "tilt up, not menu up";
}

TEST(KeyBindings, TextRoundTripsAndBadValuesLeaveTheActionAlone)
{
    KeyBindings b = KeyBindings::defaults();
    EXPECT_EQ(b.valueText(KeyAction::Accelerate), "Right, D, PadRT, PadDpadRight");
    EXPECT_EQ(b.valueText(KeyAction::MenuPrevious), "Shift+Tab, PadLB");
    ASSERT_TRUE(b.readValue(KeyAction::Accelerate, "  X ,Shift+Y,PadA "));
    EXPECT_EQ(b.valueText(KeyAction::Accelerate), "X, Shift+Y, PadA");
    ASSERT_TRUE(b.readValue(KeyAction::Ghost, ""));
    EXPECT_TRUE(b.inputsOf(KeyAction::Ghost).empty()) << "an action may be left without a key";

    // In turn: an empty entry, a trailing comma, an unknown name, seven inputs where six fit, and
    // Shift on a pad button. Each refusal must leave the three inputs read before.
    for (const char* bad : {"X,,Y", "X,", "Banana", "A, B, C, D, E, F, G", "Shift+PadA"}) {
        EXPECT_FALSE(b.readValue(KeyAction::Accelerate, bad)) << bad;
        EXPECT_EQ(b.valueText(KeyAction::Accelerate), "X, Shift+Y, PadA") << bad;
    }
    EXPECT_FALSE(b.readValue(KeyAction::Back, "Q")) << "the back key is the host's";
    EXPECT_TRUE(b.readValue(KeyAction::Back, "Escape, Backspace, PadB"));

    // Starts from the defaults while b has a changed Accelerate and an empty Ghost, so equality
    // shows that the text carried both over. It also requires that the actions with fixed inputs
    // accept their own text.
    KeyBindings read = KeyBindings::defaults();
    for (int a = 0; a < KeyBindings::kActionCount; ++a)
        ASSERT_TRUE(read.readValue(static_cast<KeyAction>(a), b.valueText(static_cast<KeyAction>(a))));
    EXPECT_EQ(read, b);
    EXPECT_NE(b.toText().find("accelerate = X, Shift+Y, PadA\n"), std::string::npos);
    b.resetToDefaults();
    EXPECT_EQ(b, KeyBindings::defaults());
}

TEST(KeyBindings, BindingKeepsEachInputOnceAndRespectsTheHostsKeys)
{
    KeyBindings b = KeyBindings::defaults();
    EXPECT_TRUE(b.bind(KeyAction::Restart, key(Key::F5)));
    EXPECT_TRUE(b.bind(KeyAction::Restart, key(Key::F5)));
    EXPECT_EQ(b.valueText(KeyAction::Restart), "R, PadY, F5");
    b.unbind(KeyAction::Restart, key(Key::R));
    EXPECT_EQ(b.valueText(KeyAction::Restart), "PadY, F5");
    // Two inputs are left, PadY and F5, so these four fill the list to its limit of six and E
    // finds no room.
    for (Key k : {Key::A, Key::B, Key::C, Key::D})
        b.bind(KeyAction::Restart, key(k));
    EXPECT_FALSE(b.bind(KeyAction::Restart, key(Key::E))) << "full";
    EXPECT_FALSE(b.bind(KeyAction::Fullscreen, key(Key::F)));
    // The host's back inputs can not be cleared, so the list remains filled.
    b.clear(KeyAction::Back);
    EXPECT_FALSE(b.inputsOf(KeyAction::Back).empty());

    // Here the whole input state is looked at rather than one press, and one bound button being
    // down is enough.
    engine::InputState held;
    held.setButton(PadButton::RightShoulder, true);
    EXPECT_TRUE(b.held(KeyAction::WholeLevel, held));
    EXPECT_FALSE(b.held(KeyAction::Accelerate, held));
}
