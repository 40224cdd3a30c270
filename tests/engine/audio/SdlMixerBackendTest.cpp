/*
 * Runs the SDL mixer backend on real files: each test gets a temporary asset root whose audio
 * folder holds a short silent WAV built here byte by byte. The tests cover effects that play,
 * missing or undecodable files, a sound driver that doesn't exist, and repeated plays without heap
 * allocation. Failures show as an id of 0, as music that isn't playing and as captured log lines.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "../AllocationCount.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A tenth of a second of 16-bit mono silence as a WAV file.
void writeWav(const std::filesystem::path& path)
{
    // 2,205 samples of two bytes each, so 4,410 bytes of sound data.
    const std::uint32_t rate = 22050, samples = rate / 10, bytes = samples * 2;
    std::vector<char> out;
    // WAV numbers are stored lowest byte first; shifting gives that order on any processor.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v));
        out.push_back(static_cast<char>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header make 36.
    put32(36 + bytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    // Format 1 is plain PCM, and the next 1 is the channel count.
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(bytes);
    out.resize(out.size() + bytes, 0);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anyone opens it.
    std::ofstream(path, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side out of each other's folder.
        root_ = std::filesystem::temp_directory_path() / ("engine-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "audio");
        writeWav(root_ / "audio" / "beep.wav");
        FileUtils::shared().setAssetRoot(root_.string());
    }
    void TearDown() override
    {
        FileUtils::shared().clearAssetRoot();
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
};

} // namespace

TEST_F(SdlMixerBackendTest, PlaysCachedEffectsAndLogsAMissingFileOnce)
{
    LogCapture log;
    SdlMixerBackend backend;
    ASSERT_TRUE(backend.isAudible());
    backend.preloadEffect("beep.wav");
    const unsigned a = backend.playEffect("beep.wav", false);
    const unsigned b = backend.playEffect("beep.wav", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    backend.stopEffect(b);
    backend.stopEffect(12345); // unknown ids are ignored

    EXPECT_EQ(backend.playEffect("nosuch.mp3", false), 0u);
    EXPECT_EQ(backend.playEffect("nosuch.mp3", false), 0u);
    // Two failed plays but one line: a missing file is not reported again.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "can not open file nosuch.mp3"), 1);

    backend.unloadEffect("beep.wav");
    EXPECT_NE(backend.playEffect("beep.wav", false), 0u); // loads again on demand
    backend.shutdown();
    backend.shutdown();
    EXPECT_EQ(backend.playEffect("beep.wav", false), 0u);
}

TEST_F(SdlMixerBackendTest, MusicThatCannotBeDecodedStaysSilent)
{
    std::ofstream(root_ / "audio" / "broken.mp3") << "not a sound at all";
    LogCapture log;
    SdlMixerBackend backend;
    backend.playMusic("broken.mp3", true);
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.pauseMusic();
    backend.resumeMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
}

TEST_F(SdlMixerBackendTest, WithoutADeviceEverythingIsSilent)
{
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the string getenv returned; afterwards the old pointer
    // is only tested for null.
    const std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        LogCapture log;
        SdlMixerBackend backend;
        EXPECT_FALSE(backend.isAudible());
        EXPECT_EQ(backend.playEffect("beep.wav", false), 0u);
        backend.playMusic("beep.wav", true);
        EXPECT_FALSE(backend.isMusicPlaying());
        // One line covers the missing device; the play calls add none of their own.
        EXPECT_EQ(log.lines().size(), 1u);
    }
    if (old)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

TEST_F(SdlMixerBackendTest, PlayingAPreloadedEffectAllocatesNothing)
{
    SdlMixerBackend backend;
    backend.preloadEffect("beep.wav");
    // Played once before counting, so any first-use allocation stays out of the result.
    backend.playEffect("beep.wav", false);
    const long before = alloc_count::now();
    for (int i = 0; i < 100; ++i)
        backend.stopEffect(backend.playEffect("beep.wav", false));
    EXPECT_EQ(alloc_count::now() - before, 0);
}
