#pragma once

#include "engine/audio/AudioBackend.h"

#include <jni.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// Sound through the Java host, which plays it with the device's own players: each call
// becomes one of the host class's static audio methods, with the file as its path inside
// the assets. Methods are looked up once; one that is missing or throws is logged and that
// call does nothing. A file's path string is made once, so playing a known effect
// allocates nothing on either side of the bridge.
class JniAudioBackend final : public engine::AudioBackend {
public:
    JniAudioBackend() = default;
    ~JniAudioBackend() override;
    JniAudioBackend(const JniAudioBackend&) = delete;
    JniAudioBackend& operator=(const JniAudioBackend&) = delete;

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
    void setEffectLevel(unsigned id, float volume, float rate) override;

    void shutdown() override;

    enum Method {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        IsMusicPlaying,
        SetMusicVolume,
        PreloadEffect,
        PlayEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        UnloadEffect,
        SetEffectsVolume,
        SetEffectLevel,
        End,
        kMethodCount
    };

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // The method, looked up on first use; null when the host has none (logged once).
    jmethodID method(JNIEnv* env, Method m) const;
    // The asset path of file as a Java string, null (remembered, logged) when there is no such file.
    jstring path(JNIEnv* env, std::string_view file);
    // True when the call threw (logged, cleared).
    bool threw(JNIEnv* env, Method m) const;
    template <class... Args>
    void callVoid(Method m, Args... args);
    void callWithFile(Method m, std::string_view file);

    mutable jclass class_ = nullptr;
    mutable bool classTried_ = false;
    mutable std::array<jmethodID, kMethodCount> methods_{};
    mutable std::array<bool, kMethodCount> tried_{};
    std::unordered_map<std::string, jstring, NameHash, std::equal_to<>> paths_;
    bool ended_ = false;
};
