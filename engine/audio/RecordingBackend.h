#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A silent backend that writes down every call, so tests can say "tap.wav was played"
// or "the music was paused". It keeps just enough state to answer isMusicPlaying.
class RecordingBackend : public AudioBackend {
public:
    enum class Op {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PreloadEffect,
        PlayEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        UnloadEffect,
        SetEffectsVolume,
        SetEffectLevel,
        Shutdown,
    };
    struct Call {
        Op op;
        std::string file; // empty for calls without one
        bool loop = false;
        float volume = 0.0f;
        unsigned id = 0;   // the effect id returned by PlayEffect or passed to StopEffect
        float rate = 0.0f; // SetEffectLevel's
    };

    // Creates one, installs it in AudioEngine::shared() and returns it (owned by the engine).
    static RecordingBackend& install();

    void preloadMusic(std::string_view file) override;
    void playMusic(std::string_view file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float volume) override;

    void preloadEffect(std::string_view file) override;
    unsigned playEffect(std::string_view file, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void unloadEffect(std::string_view file) override;
    void setEffectsVolume(float volume) override;
    void setEffectLevel(unsigned id, float volume, float rate) override;

    void shutdown() override;

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Calls of op, only those naming file when one is given.
    int count(Op op, std::string_view file = {}) const;
    bool played(std::string_view effect) const { return count(Op::PlayEffect, effect) > 0; }
    // The track of the last PlayMusic, empty if none.
    std::string lastMusic() const;

private:
    void record(Op op, std::string_view file = {}, bool loop = false, float volume = 0.0f, unsigned id = 0);

    std::vector<Call> calls_;
    unsigned nextId_ = 0;
    bool musicPlaying_ = false;
    bool haveTrack_ = false;
};

} // namespace engine
