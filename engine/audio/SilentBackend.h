#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and opens no device: headless runs use it, so they neither start a sound
// thread nor wait for one at exit. It keeps the music's state, so the game behaves as it
// does with sound.
class SilentBackend : public AudioBackend {
public:
    void preloadMusic(std::string_view) override {}
    void playMusic(std::string_view, bool) override { musicState_ = MusicState::Playing; }
    void stopMusic() override { musicState_ = MusicState::Stopped; }
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicState_ == MusicState::Playing; }
    void setMusicVolume(float) override {}

    void preloadEffect(std::string_view) override {}
    unsigned playEffect(std::string_view, bool) override { return 0; }
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void unloadEffect(std::string_view) override {}
    void setEffectsVolume(float) override {}
    void setEffectLevel(unsigned, float, float) override {}

    void shutdown() override { musicState_ = MusicState::Stopped; }

private:
    enum class MusicState { Stopped, Playing, Paused };
    MusicState musicState_ = MusicState::Stopped;
};

} // namespace engine
