/*
 * Passes the game's sound calls on to one backend, making a silent one on first need if none was
 * installed. Calls go through live(), which gives null once the engine has ended; the volume
 * setters test the same flag themselves, so the stored volumes freeze too. Installing another
 * backend clears the flag and starts over.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentBackend.h"

#include <algorithm>

namespace engine {

namespace {

float clampVolume(float v)
{
    // NaN fails every comparison and lands on silence.
    if (!(v > 0.0f))
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

} // namespace

AudioEngine& AudioEngine::shared()
{
    static AudioEngine engine;
    return engine;
}

// Const but able to create the backend, which is why backend_ is mutable: a query such as
// isBackgroundMusicPlaying() may be the first call. It doesn't look at ended_; live() does that.
AudioBackend& AudioEngine::backend() const
{
    if (!backend_)
        backend_ = std::make_unique<SilentBackend>();
    return *backend_;
}

AudioBackend* AudioEngine::live() const { return ended_ ? nullptr : &backend(); }

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // After end() the old backend has already been shut down, so it is only replaced.
    if (backend_ && !ended_)
        backend_->shutdown();
    backend_ = std::move(backend);
    // The new backend is not told these volumes, so it has to start at full volume by itself.
    musicVolume_ = effectsVolume_ = 1.0f;
    ended_ = false;
}

void AudioEngine::preloadBackgroundMusic(std::string_view file)
{
    if (auto* b = live())
        b->preloadMusic(file);
}

void AudioEngine::playBackgroundMusic(std::string_view file, bool loop)
{
    if (auto* b = live())
        b->playMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic()
{
    if (auto* b = live())
        b->stopMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    if (auto* b = live())
        b->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    if (auto* b = live())
        b->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    const auto* b = live();
    return b && b->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    if (ended_)
        return;
    // The clamped value is what is stored, so the getter reports what the backend was given: 1.5
    // reads back as 1.
    musicVolume_ = clampVolume(volume);
    backend().setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume)
{
    if (ended_)
        return;
    effectsVolume_ = clampVolume(volume);
    backend().setEffectsVolume(effectsVolume_);
}

void AudioEngine::preloadEffect(std::string_view file)
{
    if (auto* b = live())
        b->preloadEffect(file);
}

unsigned AudioEngine::playEffect(std::string_view file, bool loop)
{
    auto* b = live();
    // 0 is the backends' "no effect" id, so callers can store it and pass it on after the engine
    // has ended.
    return b ? b->playEffect(file, loop) : 0;
}

void AudioEngine::stopEffect(unsigned id)
{
    if (auto* b = live())
        b->stopEffect(id);
}

void AudioEngine::setEffectLevel(unsigned id, float volume, float rate)
{
    constexpr float kSlowest = 0.5f;
    constexpr float kFastest = 2.0f;
    if (auto* b = live(); b && id != 0)
        b->setEffectLevel(id, clampVolume(volume), std::clamp(rate, kSlowest, kFastest));
}

void AudioEngine::pauseAllEffects()
{
    if (auto* b = live())
        b->pauseAllEffects();
}

void AudioEngine::resumeAllEffects()
{
    if (auto* b = live())
        b->resumeAllEffects();
}

void AudioEngine::unloadEffect(std::string_view file)
{
    if (auto* b = live())
        b->unloadEffect(file);
}

void AudioEngine::end()
{
    if (ended_)
        return;
    // Set before the shutdown, so live() already refuses calls while the backend closes.
    ended_ = true;
    // A game that never made a sound has no device to close.
    if (backend_)
        backend_->shutdown();
}

} // namespace engine
