#pragma once

#include <string_view>

namespace engine {

// What the audio facade needs of a sound system. Files are asset names ("tap.wav");
// volumes arrive already clamped to 0..1. Effect ids are the backend's own, 0 = none.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(std::string_view file) = 0;
    virtual void playMusic(std::string_view file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(std::string_view file) = 0;
    virtual unsigned playEffect(std::string_view file, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void unloadEffect(std::string_view file) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // A playing effect's own level: its volume (0..1, under the effects volume) and its rate
    // (1 as recorded, higher is faster and higher-pitched). A backend that cannot change
    // the rate keeps it at 1.
    virtual void setEffectLevel(unsigned id, float volume, float rate) = 0;

    // Frees everything; the backend is not used afterwards.
    virtual void shutdown() = 0;
};

} // namespace engine
