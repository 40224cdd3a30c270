#pragma once

#include "engine/audio/AudioBackend.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL2_mixer. The device opens on first use; if it cannot, one line is logged
// and every call after that is silent. Decoded sounds stay cached by name (a missing file is
// remembered too), so playing a known effect neither reads a file nor allocates.
class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    void preloadMusic(std::string_view file) override;
    void playMusic(std::string_view file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(std::string_view file) override;
    unsigned playEffect(std::string_view file, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void unloadEffect(std::string_view file) override;
    void setEffectsVolume(float volume) override;
    // Volume only: SDL_mixer plays a chunk at the rate it was decoded at.
    void setEffectLevel(unsigned id, float volume, float rate) override;

    void shutdown() override;

    // False once the device failed to open or the backend was shut down.
    bool isAudible();

private:
    enum class State { Unopened, Open, Silent };
    static constexpr int kChannels = 32;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using Cache = std::unordered_map<std::string, T*, NameHash, std::equal_to<>>;

    bool open();
    // The decoded sound of file, loaded on first use (null, remembered, when it cannot be).
    template <class T, class Load>
    T* cached(Cache<T>& cache, std::string_view file, Load load);
    Mix_Chunk* chunk(std::string_view file);
    Mix_Music* music(std::string_view file);

    State state_ = State::Unopened;
    Cache<Mix_Chunk> chunks_;
    Cache<Mix_Music> musics_;
    std::array<unsigned, kChannels> channelIds_{};
    // Each channel's own volume under the effects volume: 1 unless its effect asked.
    std::array<float, kChannels> channelLevels_{};
    unsigned nextId_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine
