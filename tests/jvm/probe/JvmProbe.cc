// Lets the JVM test make the library call its host. Linked into a copy of the library (the
// shipped one exports its JNI entries only), the probe calls the library's own
// host functions, which go through the bridge that the library's load hook installed.
// (Named .cc so that the GoogleTest glob of tests/ leaves it alone.)
#include "app/HostBridge.h"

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

} // extern "C"
