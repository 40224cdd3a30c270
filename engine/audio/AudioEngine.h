#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string_view>

namespace engine {

// The game's one door to sound: looping background music and short effects. Silent until
// the host installs a backend (SDL2_mixer on the desktop, the Java host's players on
// Android; tests install a recording one). A machine without a sound device plays nothing
// and the game goes on.
class AudioEngine {
public:
    static AudioEngine& shared();

    void preloadBackgroundMusic(std::string_view file);
    void playBackgroundMusic(std::string_view file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // 0..1; out-of-range values are clamped. The engine keeps them for the whole process.
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // Effects are cached on first use; preloading moves the file read out of play.
    void preloadEffect(std::string_view file);
    unsigned playEffect(std::string_view file, bool loop = false);
    void stopEffect(unsigned id);
    // A looping effect that follows something: its own volume (0..1, clamped, under the
    // effects volume) and rate (clamped to 0.5..2; SDL_mixer plays at 1 whatever is asked).
    void setEffectLevel(unsigned id, float volume, float rate);
    void pauseAllEffects();
    void resumeAllEffects();
    void unloadEffect(std::string_view file);

    // Shuts the sound system down. Safe to call again; every later call does nothing.
    void end();
    bool hasEnded() const { return ended_; }

    // Installs a backend (tests use a RecordingBackend) with full volumes and a fresh start.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const;

private:
    AudioEngine() = default;
    AudioBackend* live() const;

    mutable std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool ended_ = false;
};

} // namespace engine
