/*
 * Drives the shared audio engine against a backend that records calls instead of making sound. The
 * tests compare the engine's own answers, such as volumes and whether music is playing, with what
 * reached the backend. The engine is shared by all tests, so each one installs a new recording
 * backend first, which also revives an engine that has been ended.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using Op = RecordingBackend::Op;

TEST(AudioEngine, ForwardsMusicAndEffectsToTheBackend)
{
    RecordingBackend& rec = RecordingBackend::install();
    AudioEngine& audio = AudioEngine::shared();

    audio.preloadEffect("tap.mp3");
    const unsigned first = audio.playEffect("tap.mp3");
    const unsigned second = audio.playEffect("hum.mp3", true);
    audio.stopEffect(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(rec.played("tap.mp3"));
    EXPECT_FALSE(rec.played("thud.mp3"));
    // The preload, two plays and one stop, in that order, so index 2 is the looping effect and
    // index 3 its stop.
    ASSERT_EQ(rec.calls().size(), 4u);
    EXPECT_TRUE(rec.calls()[2].loop);
    EXPECT_EQ(rec.calls()[3].op, Op::StopEffect);
    EXPECT_EQ(rec.calls()[3].id, second);

    audio.playBackgroundMusic("theme.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(rec.count(Op::PauseMusic), 1);
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(rec.lastMusic(), "theme.mp3");
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(AudioEngine, VolumesAreClampedAndKept)
{
    RecordingBackend& rec = RecordingBackend::install();
    AudioEngine& audio = AudioEngine::shared();
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.0f);

    struct Case {
        float in, kept;
    };
    // One value in range, one above, one below, and NaN. Every ordering comparison with NaN is
    // false, so a clamp has to deal with it on purpose to arrive at 0.
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}, Case{NAN, 0.0f}}) {
        audio.setBackgroundMusicVolume(c.in);
        audio.setEffectsVolume(c.in);
        EXPECT_EQ(audio.backgroundMusicVolume(), c.kept) << c.in;
        EXPECT_EQ(audio.effectsVolume(), c.kept) << c.in;
        // The backend must be given the clamped value too, not the raw one.
        EXPECT_EQ(rec.calls().back().volume, c.kept);
    }
}

TEST(AudioEngine, EndShutsDownOnceAndSilencesLaterCalls)
{
    RecordingBackend& rec = RecordingBackend::install();
    AudioEngine& audio = AudioEngine::shared();
    audio.playBackgroundMusic("tune.mp3", true);
    audio.end();
    audio.end();
    EXPECT_EQ(rec.count(Op::Shutdown), 1);
    // Forgets the calls made so far, so the empty list below proves that nothing passes through
    // after the end.
    rec.clear();

    EXPECT_EQ(audio.playEffect("tap.mp3"), 0u);
    audio.playBackgroundMusic("tune.mp3", true);
    audio.setEffectsVolume(0.0f);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec.calls().empty());

    RecordingBackend::install(); // a fresh backend brings the engine back
    EXPECT_FALSE(audio.hasEnded());
}
