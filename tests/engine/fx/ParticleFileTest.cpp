/*
 * Feeds property-list text to the particle file reader, first directly from strings and then
 * through files that a particle system is created from. One good sample serves as the base: it is
 * read and checked value by value, cut at every length before its closing tag and damaged at
 * random. Rejected text must give false and an error message, while a file that can't be used must
 * give a null system and one log line.
 */
#include "engine/fx/ParticleFile.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

// Holds one of each thing the reader has to cope with: integers, reals, negative numbers, a
// comment, an escaped ampersand and a key it doesn't know. Many keys are left out on purpose to
// test the defaults. The expected values in several tests below come from here, so change them
// together.
const std::string kGood = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <!-- a snow spray -->
    <key>maxParticles</key><integer>40</integer>
    <key>duration</key><real>0.3</real>
    <key>life</key><real>0.8</real>
    <key>lifeVariance</key><real>0.2</real>
    <key>angle</key><real>150</real>
    <key>gravityY</key><real>-120.5</real>
    <key>startSize</key><real>12</real>
    <key>endSize</key><real>-1</real>
    <key>startColorRed</key><real>0.9</real>
    <key>startColorAlpha</key><real>1</real>
    <key>endColorVarianceBlue</key><real>0.25</real>
    <key>positionVarianceX</key><real>6</real>
    <key>blendAdditive</key><integer>1</integer>
    <key>someFutureKey</key><string>ignored</string>
    <key>textureFileName</key><string>snow&amp;ice.png</string>
</dict>
</plist>
)";

} // namespace

TEST(ParticleFile, ReadsEveryKindOfValueAndDefaultsTheRest)
{
    ParticleFile file;
    std::string error;
    ASSERT_TRUE(readParticleFile(kGood, file, error)) << error;
    const ParticleSettings& s = file.settings;
    EXPECT_EQ(file.maxParticles, 40);
    EXPECT_FLOAT_EQ(s.duration, 0.3f);
    EXPECT_FLOAT_EQ(s.lifeVar, 0.2f);
    EXPECT_FLOAT_EQ(s.angle, 150.0f);
    EXPECT_FLOAT_EQ(s.gravity.y, -120.5f);
    // The -1 in the file is not a size but the mark for keeping the start size.
    EXPECT_EQ(s.endSize, ParticleSettings::kSameAsStart);
    EXPECT_FLOAT_EQ(s.startColor.r, 0.9f);
    EXPECT_FLOAT_EQ(s.endColorVar.b, 0.25f);
    EXPECT_FLOAT_EQ(s.posVar.x, 6.0f);
    EXPECT_TRUE(s.additive);
    EXPECT_EQ(file.textureFileName, "snow&ice.png");
    // Left out: zero, except the rate, which fills the system over one life.
    EXPECT_EQ(s.speed, 0.0f);
    EXPECT_EQ(s.startColor.g, 0.0f);
    // 40 particles over a life of 0.8 s make 50 a second, enough to replace each one as it dies.
    EXPECT_FLOAT_EQ(s.emissionRate, 40 / 0.8f);
}

TEST(ParticleFile, RejectsBrokenFiles)
{
    auto with = [](const std::string& body) { return "<plist version=\"1.0\"><dict>" + body + "</dict></plist>"; };
    // The count is required, so cases about other keys include a valid one; otherwise they would
    // fail for its absence and not for the fault they name.
    const std::string max = "<key>maxParticles</key><integer>10</integer>";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not xml", "particles: 10"},
        {"no dict", "<plist version=\"1.0\"><array/></plist>"},
        {"no maxParticles", with("<key>life</key><real>1</real>")},
        {"zero particles", with("<key>maxParticles</key><integer>0</integer>")},
        {"huge count", with("<key>maxParticles</key><integer>99999999999</integer>")},
        {"number as string", with(max + "<key>life</key><string>long</string>")},
        {"texture as number", with(max + "<key>textureFileName</key><real>3</real>")},
        {"bad real", with(max + "<key>life</key><real>1.5x</real>")},
        {"infinite real", with(max + "<key>life</key><real>1e999</real>")},
        {"real as integer", with("<key>maxParticles</key><integer>1.5</integer>")},
        {"nested dict", with(max + "<key>inner</key><dict></dict>")},
        {"key without value", with(max + "<key>life</key>")},
        {"unknown entity", with(max + "<key>a&nbsp;</key><real>1</real>")},
        {"unclosed comment", "<!-- " + with(max)},
        {"trailing garbage", with(max) + "<dict>"},
    };
    // A new error string for each case, so a message left by the one before can't hide a silent
    // failure.
    for (const auto& c : cases) {
        ParticleFile file;
        std::string error;
        EXPECT_FALSE(readParticleFile(c.text, file, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(ParticleFile, SurvivesTruncationAndCorruption)
{
    ParticleFile file;
    std::string error;
    // Every cut before the closing tag is an error, never a crash or a half-read success.
    const std::size_t closing = kGood.rfind("</plist>");
    for (std::size_t n = 0; n < closing; ++n)
        EXPECT_FALSE(readParticleFile(std::string_view(kGood).substr(0, n), file, error)) << n;

    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same damage on
    // every run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string text = kGood;
        for (int flips = 0; flips < 4; ++flips) {
            state = state * 1103515245u + 12345u;
            // The upper 24 bits of the state choose the place and its top 8 bits the new byte. Two
            // writes may hit the same place, so a round changes four bytes at most.
            text[(state >> 8) % text.size()] = static_cast<char>(state >> 24);
        }
        // The result is left unchecked, since damaged text can still be valid, for instance when
        // only a letter inside the comment changes. What counts is that the call returns.
        readParticleFile(text, file, error);
    }
    // A reader that went one call deeper for each bracket could run out of stack here.
    const std::string deep(100000, '<');
    EXPECT_FALSE(readParticleFile(deep, file, error));
}

namespace {

// Gives each test an empty particles folder under a temporary asset root, and removes both
// afterwards.
class ParticleFileLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = std::filesystem::temp_directory_path() / ("engine-fx-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "particles");
        FileUtils::shared().setAssetRoot(root_.string());
    }
    void TearDown() override
    {
        FileUtils::shared().clearAssetRoot();
        std::filesystem::remove_all(root_);
        // Empties the shared pool, so objects autoreleased by one test don't live on into the
        // next.
        AutoreleasePool::shared().drain();
    }
    void write(const std::string& name, const std::string& text)
    {
        // Binary mode keeps the bytes exactly as given, which the damaged samples need.
        std::ofstream(root_ / "particles" / name, std::ios::binary) << text;
    }
    std::filesystem::path root_;
};

} // namespace

TEST_F(ParticleFileLoading, GoodFileMakesASystem)
{
    write("spray.plist", kGood);
    LogCapture log;
    ParticleSystem* system = ParticleSystem::createFromFile("spray.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->totalParticles(), 40);
    EXPECT_FLOAT_EQ(system->settings().duration, 0.3f);
    EXPECT_EQ(system->texture(), nullptr); // the texture is missing: logged, drawn untextured
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleFileLoading, BadOrMissingFileLogsOneLineAndGivesNull)
{
    // The length is passed because the text starts with a zero byte; without it the string would
    // end there and be empty. The nine bytes are two, then the six of the tag, then one.
    write("garbage.plist", std::string("\x00\xff<dict>\x01", 9));
    write("truncated.plist", kGood.substr(0, kGood.size() / 2));
    // Three mebibytes of spaces, a file that is large but holds no content.
    write("huge.plist", std::string(3u << 20, ' '));
    for (const char* name : {"missing.plist", "garbage.plist", "truncated.plist", "huge.plist"}) {
        // A capture for each name, so the line count belongs to that file alone.
        LogCapture log;
        EXPECT_EQ(ParticleSystem::createFromFile(name), nullptr) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
    }
    LogCapture log;
    ParticleSystem::createFromFile("missing.plist");
    EXPECT_TRUE(log.contains("can not open file missing.plist"));
}
