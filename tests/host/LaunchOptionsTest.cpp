/*
 * Checks how the command line becomes launch options, or an error text when it can not be used.
 * One test reads the defaults, one reads good values, and one runs a table of bad arguments and
 * looks in each error for the words that say what was wrong. Only the argument array goes in, so
 * the tests need no setup.
 */
#include "LaunchOptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

LaunchParse parse(std::initializer_list<const char*> args)
{
    // The parser expects argv as main gets it, so the program's name fills index 0 and the real
    // arguments start at 1.
    std::vector<const char*> argv{"cragtrek"};
    argv.insert(argv.end(), args.begin(), args.end());
    return parseLaunchOptions(static_cast<int>(argv.size()), argv.data());
}

} // namespace

TEST(LaunchOptions, DefaultsWithoutArguments)
{
    const LaunchParse p = parse({});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(1136, p.options.width);
    EXPECT_EQ(640, p.options.height);
    EXPECT_EQ(0, p.options.level);
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.frames.has_value());
    EXPECT_FALSE(p.options.seconds.has_value());
    EXPECT_FALSE(p.options.seed.has_value());
    EXPECT_FALSE(p.options.hasGS.has_value());
    EXPECT_FALSE(p.options.verbose);
}

TEST(LaunchOptions, EveryOptionIsRead)
{
    // Both spellings are mixed here, a value as the next argument and a value after an equals
    // sign. 4294967295 is the largest 32-bit unsigned number; one more is refused below.
    const LaunchParse p = parse({"--data-dir",   "/tmp/save", "--lang",       "zh",         "--level",
                                 "53",           "--frames",  "600",          "--seconds",  "2.5",
                                 "--screenshot", "out.png",   "--seed",       "4294967295", "--autoplay",
                                 "--size",       "800x480",   "--fullscreen", "--sample",   "--asset-dir=/opt/assets",
                                 "--has-gs",     "0",         "--verbose"});
    ASSERT_TRUE(p.ok()) << p.error;
    const LaunchOptions& o = p.options;
    EXPECT_EQ("/tmp/save", o.dataDir);
    EXPECT_EQ("/opt/assets", o.assetDir);
    EXPECT_EQ("zh", o.language);
    EXPECT_EQ(53, o.level);
    EXPECT_EQ(600, o.frames.value_or(0));
    EXPECT_DOUBLE_EQ(2.5, o.seconds.value_or(0));
    EXPECT_EQ("out.png", o.screenshot);
    EXPECT_EQ(4294967295u, o.seed.value_or(0));
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(800, o.width);
    EXPECT_EQ(480, o.height);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.sample);
    // The fallback differs from the value expected, so an option left unset fails the check; with
    // a fallback of 0 the two would look the same.
    EXPECT_EQ(0, o.hasGS.value_or(7));
    EXPECT_TRUE(o.verbose);

    EXPECT_TRUE(parse({"--headless", "--frames=10"}).options.headless);
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_EQ(0u, parse({"--seed", "0"}).options.seed.value_or(7));
    // The lowest 32-bit signed number is accepted, and 2147483648, one above the highest, is
    // refused below.
    EXPECT_EQ(-2147483648, parse({"--has-gs=-2147483648"}).options.hasGS.value_or(0));
    EXPECT_EQ("run.replay", parse({"--autoplay", "--record", "run.replay"}).options.record);
    EXPECT_EQ("best.replay", parse({"--headless", "--replay=best.replay"}).options.replay);
}

TEST(LaunchOptions, BadArgumentsAreRefusedWithAReason)
{
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // Both limits must be above zero, and the seconds finite, while a seed of 0 is good. Some
    // options are valid alone but not together: headless excludes a screenshot, and a replay
    // excludes both autoplay and recording.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--level"}, "--level"},
        {{"--level", "0"}, "1 to 60"},
        {{"--level", "61"}, "1 to 60"},
        {{"--level", "5x"}, "1 to 60"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--seconds", "abc"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--size", "800"}, "WIDTHxHEIGHT"},
        {{"--size", "0x480"}, "WIDTHxHEIGHT"},
        {{"--size", "800x"}, "WIDTHxHEIGHT"},
        {{"--lang", "x"}, "--lang"},
        {{"--has-gs"}, "--has-gs"},
        {{"--has-gs", "yes"}, "--has-gs"},
        {{"--has-gs", "2147483648"}, "--has-gs"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--headless=yes"}, "no value"},
        {{"--headless", "--screenshot", "a.png"}, "--headless"},
        {{"level", "3"}, "level"},
        {{"--record"}, "--record"},
        {{"--replay", "a.replay", "--autoplay"}, "--replay"},
        {{"--replay", "a.replay", "--record", "b.replay"}, "--replay"},
    };
    for (const Case& c : cases) {
        // The arguments are in a vector here, and parse() takes an initializer list, so the array
        // is built again.
        std::vector<const char*> argv{"cragtrek"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const LaunchParse p = parseLaunchOptions(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(c.args.front());
        EXPECT_FALSE(p.ok());
        EXPECT_NE(std::string::npos, p.error.find(c.mentions)) << p.error;
    }
}
