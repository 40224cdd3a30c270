/*
 * Plays sound through SDL_mixer, opening the device when a sound is first loaded or isAudible()
 * asks. Loading goes through cached(), which opens the device, looks the name up and decodes the
 * file on a miss. Stops, pauses and volume changes never open it; volumes are stored and applied
 * by open(). Effects are tracked by channel: channelIds_ tells which effect a channel last
 * started, and channelLevels_ holds its own volume, which is multiplied by the effects volume.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

namespace {

// Scales 0..1 to the mixer's 0..128, rounding to nearest: 0.3 gives 38.4 + 0.5, cut to 38.
int mixVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

} // namespace

SdlMixerBackend::~SdlMixerBackend() { shutdown(); }

// Asking opens the device if that has not been tried yet.
bool SdlMixerBackend::isAudible() { return open(); }

bool SdlMixerBackend::open()
{
    if (state_ != State::Unopened)
        return state_ == State::Open;
    // Set before trying, so each early return below leaves the backend silent and the device is
    // not tried again.
    state_ = State::Silent;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine("can not open audio device: %s", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logLine("can not open audio device: %s", Mix_GetError());
        // Undoes the SDL_InitSubSystem above, since shutdown() releases nothing unless the state
        // is Open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Decoders load on demand too, but asking once up front reports a missing MP3 decoder.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logLine("no mp3 decoder: %s", Mix_GetError());
    Mix_AllocateChannels(kChannels);
    // Volumes set before the device opened were only stored; they take effect here.
    Mix_VolumeMusic(mixVolume(musicVolume_));
    Mix_Volume(-1, mixVolume(effectsVolume_));
    // The array starts as zeros, which would mute the channels at the next setEffectsVolume().
    channelLevels_.fill(1.0f);
    state_ = State::Open;
    return true;
}

template <class T, class Load>
T* SdlMixerBackend::cached(Cache<T>& cache, std::string_view file, Load load)
{
    // Comes before the lookup because Mix_LoadWAV converts to the opened device's format, and so
    // that nothing is loaded after shutdown().
    if (!open())
        return nullptr;
    if (auto it = cache.find(file); it != cache.end())
        return it->second;
    const std::string name(file);
    const std::string path = FileUtils::shared().fullPathForName(name);
    T* loaded = nullptr;
    if (path.empty())
        logLine("can not open file %s", name.c_str());
    else if (!(loaded = load(path.c_str())))
        logLine("can not decode sound %s: %s", name.c_str(), Mix_GetError());
    // A failure is stored as null, so a bad file is searched for and logged once, not at each
    // play.
    cache.emplace(name, loaded);
    return loaded;
}

Mix_Chunk* SdlMixerBackend::chunk(std::string_view file)
{
    return cached(chunks_, file, [](const char* path) { return Mix_LoadWAV(path); });
}

Mix_Music* SdlMixerBackend::music(std::string_view file)
{
    return cached(musics_, file, [](const char* path) { return Mix_LoadMUS(path); });
}

void SdlMixerBackend::preloadMusic(std::string_view file) { music(file); }

void SdlMixerBackend::playMusic(std::string_view file, bool loop)
{
    // For music the count is the number of plays, so 1 means once; -1 repeats until stopped.
    if (Mix_Music* m = music(file))
        Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlMixerBackend::stopMusic()
{
    if (state_ == State::Open)
        Mix_HaltMusic();
}

void SdlMixerBackend::pauseMusic()
{
    if (state_ == State::Open)
        Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic()
{
    if (state_ == State::Open)
        Mix_ResumeMusic();
}

bool SdlMixerBackend::isMusicPlaying() const
{
    return state_ == State::Open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerBackend::setMusicVolume(float volume)
{
    musicVolume_ = volume;
    if (state_ == State::Open)
        Mix_VolumeMusic(mixVolume(volume));
}

void SdlMixerBackend::preloadEffect(std::string_view file) { chunk(file); }

unsigned SdlMixerBackend::playEffect(std::string_view file, bool loop)
{
    Mix_Chunk* c = chunk(file);
    if (!c)
        return 0;
    // Here the count is of extra repeats, so 0 plays once, unlike Mix_PlayMusic. Channel -1 takes
    // the first free one; with none free the call returns -1 and the effect is dropped.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels)
        return 0;
    // On wrapping round, the counter skips 0, which means no effect.
    if (++nextId_ == 0)
        nextId_ = 1;
    // Overwrites the id of the channel's earlier effect, so calls with that old id no longer reach
    // this channel.
    channelIds_[static_cast<std::size_t>(channel)] = nextId_;
    // The channel may still carry the level of the effect it played before.
    if (channelLevels_[static_cast<std::size_t>(channel)] != 1.0f) {
        channelLevels_[static_cast<std::size_t>(channel)] = 1.0f;
        Mix_Volume(channel, mixVolume(effectsVolume_));
    }
    return nextId_;
}

void SdlMixerBackend::stopEffect(unsigned id)
{
    if (state_ != State::Open || id == 0)
        return;
    // An id whose channel has since been reused by a newer effect matches nothing.
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channelIds_[static_cast<std::size_t>(ch)] == id) {
            Mix_HaltChannel(ch);
            channelIds_[static_cast<std::size_t>(ch)] = 0;
        }
    }
}

void SdlMixerBackend::setEffectLevel(unsigned id, float volume, float rate)
{
    (void)rate;
    if (state_ != State::Open || id == 0)
        return;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channelIds_[static_cast<std::size_t>(ch)] == id) {
            channelLevels_[static_cast<std::size_t>(ch)] = volume;
            // The two volumes multiply: effects volume 0.5 with level 0.5 gives 0.25, or 32 of
            // 128.
            Mix_Volume(ch, mixVolume(effectsVolume_ * volume));
        }
    }
}

void SdlMixerBackend::pauseAllEffects()
{
    if (state_ == State::Open)
        Mix_Pause(-1);
}

void SdlMixerBackend::resumeAllEffects()
{
    if (state_ == State::Open)
        Mix_Resume(-1);
}

void SdlMixerBackend::unloadEffect(std::string_view file)
{
    auto it = chunks_.find(file);
    if (it == chunks_.end())
        return;
    // Mix_FreeChunk halts the channels still playing it.
    if (it->second)
        Mix_FreeChunk(it->second);
    // Failed loads are erased too, so the next use of the name tries the file again.
    chunks_.erase(it);
}

void SdlMixerBackend::setEffectsVolume(float volume)
{
    effectsVolume_ = volume;
    if (state_ != State::Open)
        return;
    // Set channel by channel, not with -1, to keep each effect's own level in proportion.
    for (int ch = 0; ch < kChannels; ++ch)
        Mix_Volume(ch, mixVolume(volume * channelLevels_[static_cast<std::size_t>(ch)]));
}

void SdlMixerBackend::shutdown()
{
    if (state_ != State::Open) {
        // A device that was never opened must not be opened by a later call either. A repeated
        // shutdown, such as the destructor's, also ends here.
        state_ = State::Silent;
        return;
    }
    // Playback stops and the sounds are freed while the mixer is still open; the audio subsystem
    // it runs on is released last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : chunks_)
        if (c)
            Mix_FreeChunk(c);
    for (auto& [name, m] : musics_)
        if (m)
            Mix_FreeMusic(m);
    chunks_.clear();
    musics_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_ = State::Silent;
}

} // namespace engine
