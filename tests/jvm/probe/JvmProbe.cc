// Lets the JVM test make the library call its host. Linked into a copy of the library (the
// shipped one exports its JNI entries only), the probe calls the library's own
// host functions, which go through the bridge that the library's load hook installed.
// (Named .cc so that the GoogleTest glob of tests/ leaves it alone.)
#include "services/HostBridge.h"
#include "engine/audio/AudioEngine.h"

#include <jni.h>

#include <vector>

extern "C" {

JNIEXPORT jint JNICALL Java_com_quillmere_cragtrek_test_GameProbe_hasGS(JNIEnv*, jclass, jint code)
{
    return hasGSJNI(code);
}

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_test_GameProbe_openURL(JNIEnv* env, jclass, jstring link)
{
    const char* text = env->GetStringUTFChars(link, nullptr);
    if (!text)
        return;
    openURLJNI(text);
    env->ReleaseStringUTFChars(link, text);
}

// Raw bytes, not necessarily UTF-8, as a link: the library must still hand the host a
// valid string.
JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_test_GameProbe_openURLBytes(JNIEnv* env, jclass, jbyteArray bytes)
{
    const jsize n = env->GetArrayLength(bytes);
    std::vector<char> text(static_cast<std::size_t>(n) + 1, '\0');
    env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(text.data()));
    openURLJNI(text.data());
}

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_test_GameProbe_showIT(JNIEnv*, jclass, jint code)
{
    showITJNI(code);
}

// Every call of the game's audio engine once, as the game makes them: the effect's id as the
// host gave it when the music then played, -1 when it did not.
JNIEXPORT jint JNICALL Java_com_quillmere_cragtrek_test_GameProbe_audioRound(JNIEnv*, jclass)
{
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.preloadBackgroundMusic("menubgaudio.mp3");
    audio.playBackgroundMusic("menubgaudio.mp3", true);
    const bool playing = audio.isBackgroundMusicPlaying();
    audio.setBackgroundMusicVolume(0.5f);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.preloadEffect("click.mp3");
    const unsigned id = audio.playEffect("click.mp3", true);
    audio.stopEffect(id);
    audio.playEffect("nothere.mp3");
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.setEffectsVolume(0.25f);
    audio.unloadEffect("click.mp3");
    audio.stopBackgroundMusic();
    return playing ? static_cast<jint>(id) : -1;
}

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_test_GameProbe_endAudio(JNIEnv*, jclass)
{
    engine::AudioEngine::shared().end();
}

} // extern "C"
