/*
 * Turns the command line into a LaunchOptions and builds the help text. Two tables drive the
 * parser: kFlags for options without a value and kValued for those with one, each entry holding
 * the function that stores its result. parseLaunchOptions splits each argument into name and
 * value, looks the name up in both tables and stops at the first error. Rules between options are
 * checked only after the whole line is read, so the order of options does not matter to them.
 */
#include "LaunchOptions.h"

#include "state/KeyBindings.h"

#include "engine/input/KeyNames.h"

#include "levels/data/LevelCount.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr int kMaxWindowSide = 16384;

// Accepts a whole decimal number from low to high inclusive and leaves out untouched on failure.
// strtoll by itself would skip leading spaces, allow a plus sign and read an empty text as 0, so
// those are refused first. Afterwards errno catches a number too large for long long, and a text
// such as "12x" fails because end stops at the 'x' instead of the terminating zero.
bool parseInteger(const std::string& text, long long low, long long high, long long& out)
{
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high)
        return false;
    out = value;
    return true;
}

// Splits at the first lower case 'x': "1136x640" gives 1136 and 640. In "10x20x30" the second part
// is "20x30", which parseInteger refuses. Width and height are written only once both parts are
// good, so a bad size leaves the defaults in place.
bool parseSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !parseInteger(text.substr(0, x), 1, kMaxWindowSide, w) ||
        !parseInteger(text.substr(x + 1), 1, kMaxWindowSide, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Checks the form only, not whether the game has texts for the language: "en" and "zh-Hans" pass,
// "e" and "en1" do not.
bool validLanguage(const std::string& code)
{
    if (code.size() < 2 || code.size() > 8)
        return false;
    for (char c : code)
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    return true;
}

struct Flag {
    std::string_view name;
    std::function<void(LaunchOptions&)> set;
};

// set returns false to refuse a value, and the parser then builds its message from expected. Some
// entries store the value before they judge it, so the options must not be used after a refusal.
struct Valued {
    std::string_view name;
    std::string_view expected; // for the error message
    std::function<bool(LaunchOptions&, const std::string&)> set;
};

const Flag kFlags[] = {
    {"--headless", [](LaunchOptions& o) { o.headless = true; }},
    {"--autoplay", [](LaunchOptions& o) { o.autoplay = true; }},
    {"--fullscreen", [](LaunchOptions& o) { o.fullscreen = true; }},
    {"--sample", [](LaunchOptions& o) { o.sample = true; }},
    {"--verbose", [](LaunchOptions& o) { o.verbose = true; }},
    {"--help", [](LaunchOptions& o) { o.help = true; }},
    {"-h", [](LaunchOptions& o) { o.help = true; }},
};

// Must stay above kValued: the --level entry holds only a view of this text, and objects in one
// file are initialised from top to bottom. A temporary string built inside the table would leave
// that view dangling.
const std::string kLevelNumber = "a level number from 1 to " + std::to_string(levels::kLevelCount);

const Valued kValued[] = {
    {"--data-dir", "a directory",
     [](LaunchOptions& o, const std::string& v) {
         o.dataDir = v;
         return !v.empty();
     }},
    {"--asset-dir", "a directory",
     [](LaunchOptions& o, const std::string& v) {
         o.assetDir = v;
         return !v.empty();
     }},
    {"--lang", "a language code such as en or zh",
     [](LaunchOptions& o, const std::string& v) {
         o.language = v;
         return validLanguage(v);
     }},
    {"--level", kLevelNumber,
     [](LaunchOptions& o, const std::string& v) {
         long long n = 0;
         if (!parseInteger(v, 1, levels::kLevelCount, n))
             return false;
         o.level = static_cast<int>(n);
         return true;
     }},
    {"--frames", "a positive number of frames",
     [](LaunchOptions& o, const std::string& v) {
         long long n = 0;
         if (!parseInteger(v, 1, std::numeric_limits<int>::max(), n))
             return false;
         o.frames = n;
         return true;
     }},
    {"--seconds", "a positive number of seconds",
     [](LaunchOptions& o, const std::string& v) {
         if (v.empty())
             return false;
         errno = 0;
         char* end = nullptr;
         const double s = std::strtod(v.c_str(), &end);
         // strtod also reads "inf" and "nan". NaN would get past s <= 0, since every comparison
         // with it is false, so isfinite is needed as well. An out of range number such as "1e999"
         // sets errno.
         if (errno != 0 || *end != '\0' || !std::isfinite(s) || s <= 0)
             return false;
         o.seconds = s;
         return true;
     }},
    {"--record", "a file name",
     [](LaunchOptions& o, const std::string& v) {
         o.record = v;
         return !v.empty();
     }},
    {"--replay", "a replay file",
     [](LaunchOptions& o, const std::string& v) {
         o.replay = v;
         return !v.empty();
     }},
    {"--screenshot", "a file name",
     [](LaunchOptions& o, const std::string& v) {
         o.screenshot = v;
         return !v.empty();
     }},
    {"--dump-level", "a file name",
     [](LaunchOptions& o, const std::string& v) {
         o.dumpLevel = v;
         return !v.empty();
     }},
    {"--seed", "a whole number from 0 to 4294967295",
     [](LaunchOptions& o, const std::string& v) {
         long long n = 0;
         // The range check comes before the cast to 32 bits, so a seed that is too large is
         // refused instead of wrapped to another one.
         if (!parseInteger(v, 0, std::numeric_limits<std::uint32_t>::max(), n))
             return false;
         o.seed = static_cast<std::uint32_t>(n);
         return true;
     }},
    {"--has-gs", "a whole number such as 0 or 1",
     [](LaunchOptions& o, const std::string& v) {
         long long n = 0;
         if (!parseInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
             return false;
         o.hasGS = static_cast<int>(n);
         return true;
     }},
    {"--size", "WIDTHxHEIGHT, for example 1136x640",
     [](LaunchOptions& o, const std::string& v) { return o.sizeGiven = parseSize(v, o.width, o.height); }},
};

} // namespace

LaunchParse parseLaunchOptions(int argc, const char* const* argv)
{
    LaunchParse result;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only names beginning with "--" are split, at the first '=': "--level=3" becomes
        // "--level" and "3", and "--record=a=b" keeps "a=b" as its value. "-h=1" stays whole and
        // ends up as an unknown option. inlineValue tells "--level=", whose value is empty, from
        // "--level", whose value is the next argument.
        if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            inlineValue = true;
        }

        bool known = false;
        for (const Flag& flag : kFlags)
            if (arg == flag.name) {
                if (inlineValue) {
                    result.error = arg + " takes no value";
                    return result;
                }
                flag.set(result.options);
                known = true;
            }
        for (const Valued& option : kValued)
            if (arg == option.name) {
                if (!inlineValue) {
                    if (i + 1 >= argc) {
                        result.error = arg + " needs " + std::string(option.expected);
                        return result;
                    }
                    // Moves i on so that the loop does not read the value as an option. The
                    // argument is taken whatever it starts with, which lets "--has-gs -1" work. An
                    // option given twice keeps its last value.
                    value = argv[++i];
                }
                if (!option.set(result.options, value)) {
                    result.error = arg + " needs " + std::string(option.expected) + ", not \"" + value + "\"";
                    return result;
                }
                known = true;
            }
        if (!known) {
            result.error = "unknown option \"" + arg + "\"";
            return result;
        }
    }
    // Only the first broken rule is reported. Level 0 here means that --level was not given, as
    // the option accepts nothing below 1. --autoplay does not stand in for it with --dump-level,
    // because its default of level 1 is chosen later, in makeGameApp.
    if (result.options.headless && !result.options.screenshot.empty())
        result.error = "--screenshot needs a window and cannot be used with --headless";
    else if (!result.options.dumpLevel.empty() && (!result.options.headless || result.options.level == 0))
        result.error = "--dump-level needs --headless and --level";
    else if (!result.options.replay.empty() && (result.options.autoplay || !result.options.record.empty()))
        result.error = "--replay plays a stored run and cannot be used with --autoplay or --record";
    return result;
}

namespace {

// From the one table of keys, so that the text cannot fall behind the game.
std::string keysText()
{
    // These are the default bindings, not the ones a player has set.
    const KeyBindings keys = KeyBindings::defaults();
    std::string text;
    for (int a = 0; a < KeyBindings::kActionCount; ++a) {
        const auto action = static_cast<KeyAction>(a);
        std::string inputs;
        for (engine::InputCode code : keys.inputsOf(action))
            inputs += (inputs.empty() ? "" : ", ") + engine::inputLabel(code);
        std::string line = std::string("  ") + KeyBindings::info(action).english;
        // Pads the action name to 22 characters so that the inputs line up in a column. A longer
        // name still gets one space: a line of 25 characters grows to 26.
        line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
        text += line + inputs + "\n";
    }
    return text;
}

} // namespace

// The level count and the key list come from the game's own data, but the option lines are written
// by hand: a new entry in kFlags or kValued needs its line here too.
std::string launchUsage(const char* program)
{
    return std::string("usage: ") + program +
           " [options]\n"
           "  --data-dir DIR     where the save file lives (default: the user's data folder)\n"
           "  --asset-dir DIR    where the images, sounds and fonts are read from\n"
           "  --lang CODE        language of the game's texts and images (en, zh, ...)\n"
           "  --level N          start straight in level N (1 to " +
           std::to_string(levels::kLevelCount) +
           ")\n"
           "  --headless         run without a window (fixed 1/60 s frames, as fast as possible)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --screenshot FILE  save the last frame as a PNG file\n"
           "  --seed S           fixed random seed\n"
           "  --autoplay         let the built-in driver play (level 1 unless --level says)\n"
           "  --dump-level FILE  with --headless and --level: write the level as laid for the\n"
           "                     seed (hills, modules, pickups, obstacles; JSON in metres)\n"
           "  --record FILE      write the replay of each run played to FILE\n"
           "  --replay FILE      play a stored run back; with --headless as fast as possible,\n"
           "                     printing its result line (exit 0 reproduced, 1 diverged,\n"
           "                     2 a file it refuses)\n"
           "  --has-gs N         answer every advert question of the game with N, for tests\n"
           "                     (default: no adverts; 1 brings the notices and video rewards)\n"
           "  --size WxH         window size in pixels, this run only (default: the last size)\n"
           "  --fullscreen       fill the screen\n"
           "  --sample           open the engine sample scene instead of the game\n"
           "  --verbose          write the game's debug lines to standard error\n"
           "  --help             show this text\n"
           "\n"
           "keys and pad buttons (F1 in the game lists your own; the mouse works too):\n" +
           keysText();
}
