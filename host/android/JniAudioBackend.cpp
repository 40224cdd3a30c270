/*
 * Forwards audio calls to static methods of the Java host class. Each call gets the thread's
 * JNIEnv, looks up the method id through a cache, turns a file name into a cached Java path where
 * needed, and clears any exception the host throws. Whatever fails on the way, be it no
 * environment, a missing method or an unresolved file, makes the call do nothing or return false
 * or 0. After shutdown every playback call takes that same quiet way out.
 */
#include "JniAudioBackend.h"

#include "JavaString.h"
#include "JniHostBridge.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

struct Signature {
    const char* name;
    const char* types;
};

// The host class's audio methods, in the order of JniAudioBackend::Method.
constexpr Signature kSignatures[JniAudioBackend::kMethodCount] = {
    {"preloadBackgroundMusic", "(Ljava/lang/String;)V"},
    {"playBackgroundMusic", "(Ljava/lang/String;Z)V"},
    {"stopBackgroundMusic", "()V"},
    {"pauseBackgroundMusic", "()V"},
    {"resumeBackgroundMusic", "()V"},
    {"isBackgroundMusicPlaying", "()Z"},
    {"setBackgroundMusicVolume", "(F)V"},
    {"preloadEffect", "(Ljava/lang/String;)V"},
    {"playEffect", "(Ljava/lang/String;Z)I"},
    {"stopEffect", "(I)V"},
    {"pauseAllEffects", "()V"},
    {"resumeAllEffects", "()V"},
    {"unloadEffect", "(Ljava/lang/String;)V"},
    {"setEffectsVolume", "(F)V"},
    {"setEffectLevel", "(IFF)V"},
    {"endAudio", "()V"},
};

// Returns whether an exception was pending. It has to be cleared before further work, because most
// JNI calls are not allowed while one is pending.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

} // namespace

// Only releases references; the host's endAudio is sent by shutdown, not from here.
JniAudioBackend::~JniAudioBackend()
{
    // Global references outlive the backend only if the VM is gone, and then they do not matter.
    if (JNIEnv* env = JniHostBridge::env()) {
        for (auto& entry : paths_)
            if (entry.second)
                env->DeleteGlobalRef(entry.second);
        if (class_)
            env->DeleteGlobalRef(class_);
    }
}

// Looks up each method once, on first use. The tried flags are set before the lookup, so a missing
// class or method is logged once per method and then stays null for the backend's lifetime.
jmethodID JniAudioBackend::method(JNIEnv* env, Method m) const
{
    if (tried_[m])
        return methods_[m];
    tried_[m] = true;
    if (!classTried_) {
        classTried_ = true;
        jclass local = env->FindClass(JniHostBridge::kHostClass);
        if (clearException(env) || !local)
            local = nullptr;
        if (local) {
            // FindClass gives a local reference that dies with the current native call; the cached
            // class needs a global one.
            class_ = static_cast<jclass>(env->NewGlobalRef(local));
            env->DeleteLocalRef(local);
        }
    }
    if (class_) {
        methods_[m] = env->GetStaticMethodID(class_, kSignatures[m].name, kSignatures[m].types);
        if (clearException(env))
            methods_[m] = nullptr;
    }
    if (!methods_[m])
        engine::logLine("host method %s is missing", kSignatures[m].name);
    return methods_[m];
}

// Has to run after each host call, before its result is used: a value returned by a call that
// threw means nothing.
bool JniAudioBackend::threw(JNIEnv* env, Method m) const
{
    if (!clearException(env))
        return false;
    engine::logLine("host method %s threw", kSignatures[m].name);
    return true;
}

// The returned reference belongs to paths_ and must not be deleted by callers. Failures are stored
// as null too, so a file that did not resolve is logged once and not looked for again.
jstring JniAudioBackend::path(JNIEnv* env, std::string_view file)
{
    if (const auto it = paths_.find(file); it != paths_.end())
        return it->second;
    const std::string name(file);
    const std::string resolved = engine::FileUtils::shared().fullPathForName(name);
    jstring global = nullptr;
    if (resolved.empty()) {
        engine::logLine("can not open file %s", name.c_str());
    } else if (jstring local = newJavaString(env, resolved.c_str())) {
        // The global reference lets the path be reused by later calls; the local one is dropped at
        // once so that they do not pile up.
        global = static_cast<jstring>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
    paths_.emplace(name, global);
    return global;
}

template <class... Args>
void JniAudioBackend::callVoid(Method m, Args... args)
{
    JNIEnv* env = ended_ ? nullptr : JniHostBridge::env();
    if (!env)
        return;
    if (jmethodID id = method(env, m)) {
        env->CallStaticVoidMethod(class_, id, args...);
        threw(env, m);
    }
}

void JniAudioBackend::callWithFile(Method m, std::string_view file)
{
    JNIEnv* env = ended_ ? nullptr : JniHostBridge::env();
    // Checks the method before the path, so no file is resolved for a call the host cannot take.
    // callVoid repeats the lookup, but by then it is only a cache read.
    if (!env || !method(env, m))
        return;
    if (jstring p = path(env, file))
        callVoid(m, p);
}

void JniAudioBackend::preloadMusic(std::string_view file) { callWithFile(PreloadMusic, file); }

// Same order as callWithFile, written out because the host method takes a loop flag as well.
void JniAudioBackend::playMusic(std::string_view file, bool loop)
{
    JNIEnv* env = ended_ ? nullptr : JniHostBridge::env();
    if (!env || !method(env, PlayMusic))
        return;
    if (jstring p = path(env, file))
        callVoid(PlayMusic, p, static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE));
}

void JniAudioBackend::stopMusic() { callVoid(StopMusic); }
void JniAudioBackend::pauseMusic() { callVoid(PauseMusic); }
void JniAudioBackend::resumeMusic() { callVoid(ResumeMusic); }

// Answers false when the host cannot be asked or throws, as well as when nothing plays.
bool JniAudioBackend::isMusicPlaying() const
{
    JNIEnv* env = ended_ ? nullptr : JniHostBridge::env();
    if (!env)
        return false;
    jmethodID id = method(env, IsMusicPlaying);
    if (!id)
        return false;
    const jboolean playing = env->CallStaticBooleanMethod(class_, id);
    return !threw(env, IsMusicPlaying) && playing == JNI_TRUE;
}

void JniAudioBackend::setMusicVolume(float volume) { callVoid(SetMusicVolume, static_cast<jfloat>(volume)); }

void JniAudioBackend::preloadEffect(std::string_view file) { callWithFile(PreloadEffect, file); }

// Returns the host's stream number, or 0 when nothing was started. Zero and negative results from
// the host become 0 as well, so 7 stays 7 and -1 gives 0.
unsigned JniAudioBackend::playEffect(std::string_view file, bool loop)
{
    JNIEnv* env = ended_ ? nullptr : JniHostBridge::env();
    if (!env)
        return 0;
    jmethodID id = method(env, PlayEffect);
    // The path is resolved only when the method exists; a null p then covers both failures.
    jstring p = id ? path(env, file) : nullptr;
    if (!p)
        return 0;
    const jint stream = env->CallStaticIntMethod(class_, id, p, static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE));
    return threw(env, PlayEffect) || stream <= 0 ? 0u : static_cast<unsigned>(stream);
}

void JniAudioBackend::stopEffect(unsigned id)
{
    // 0 is what playEffect returns on failure, so its result can be passed here unchecked.
    if (id != 0)
        callVoid(StopEffect, static_cast<jint>(id));
}

void JniAudioBackend::pauseAllEffects() { callVoid(PauseAllEffects); }
void JniAudioBackend::resumeAllEffects() { callVoid(ResumeAllEffects); }
void JniAudioBackend::unloadEffect(std::string_view file) { callWithFile(UnloadEffect, file); }
void JniAudioBackend::setEffectsVolume(float volume) { callVoid(SetEffectsVolume, static_cast<jfloat>(volume)); }

void JniAudioBackend::setEffectLevel(unsigned id, float volume, float rate)
{
    // Ignores the id of an effect that never started, as stopEffect does.
    if (id != 0)
        callVoid(SetEffectLevel, static_cast<jint>(id), static_cast<jfloat>(volume), static_cast<jfloat>(rate));
}

void JniAudioBackend::shutdown()
{
    // The host must be told first, since callVoid does nothing once ended_ is set. That also makes
    // a second shutdown harmless.
    callVoid(End);
    ended_ = true;
}
