// The library's JNI surface: the load hook and the entries of the host's renderer class,
// com.quillmere.cragtrek.CragTrekRenderer. All of them arrive on the rendering thread.
#include "JniHostBridge.h"
#include "JniPlatform.h"
#include "app/NativeStart.h"
#include "engine/input/TouchDispatcher.h"

#include <jni.h>

#include <algorithm>

namespace {

// The longest frame the game is stepped by: a host that stalls (or comes back from the
// background) must not make the world jump.
constexpr double kMaxFrameSeconds = 0.25;

// Matches the host's action codes.
enum TouchAction : jint { kTouchBegin = 0, kTouchMove = 1, kTouchEnd = 2, kTouchCancel = 3 };

JniHostBridge& hostBridge()
{
    static JniHostBridge bridge;
    return bridge;
}

JniPlatform& platform()
{
    static JniPlatform p(hostBridge());
    return p;
}

double g_lastFrame = -1.0;

} // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
{
    JniHostBridge::setJavaVM(vm);
    HostBridge::install(&hostBridge());
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_CragTrekRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                                  jint height)
{
    if (!nativeHasStarted())
        platform().setFrameSize(width, height);
    nativeStart(platform(), width, height);
}

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_CragTrekRenderer_nativeRender(JNIEnv*, jclass)
{
    const double now = platform().now();
    const double dt = g_lastFrame < 0.0 ? 0.0 : std::clamp(now - g_lastFrame, 0.0, kMaxFrameSeconds);
    g_lastFrame = now;
    nativeFrame(static_cast<float>(dt));
}

JNIEXPORT jboolean JNICALL Java_com_quillmere_cragtrek_CragTrekRenderer_nativeHasEnded(JNIEnv*, jclass)
{
    return nativeHasEnded() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_CragTrekRenderer_nativeTouches(JNIEnv* env, jclass, jint action,
                                                                                    jintArray ids, jfloatArray xs,
                                                                                    jfloatArray ys)
{
    if (!ids || !xs || !ys)
        return;
    constexpr jsize kMax = engine::TouchDispatcher::kMaxTouches;
    const jsize n = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys), kMax});
    jint idBuffer[kMax];
    jfloat xBuffer[kMax];
    jfloat yBuffer[kMax];
    env->GetIntArrayRegion(ids, 0, n, idBuffer);
    env->GetFloatArrayRegion(xs, 0, n, xBuffer);
    env->GetFloatArrayRegion(ys, 0, n, yBuffer);
    switch (action) {
    case kTouchBegin: nativeTouchesBegin(n, idBuffer, xBuffer, yBuffer); break;
    case kTouchMove: nativeTouchesMove(n, idBuffer, xBuffer, yBuffer); break;
    case kTouchEnd: nativeTouchesEnd(n, idBuffer, xBuffer, yBuffer); break;
    case kTouchCancel: nativeTouchesCancel(n, idBuffer, xBuffer, yBuffer); break;
    default: break;
    }
}

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_CragTrekRenderer_nativeAccelerometer(JNIEnv*, jclass, jfloat x,
                                                                                          jfloat y, jfloat z,
                                                                                          jdouble timestamp)
{
    nativeAccelerometer(x, y, z, timestamp);
}

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_CragTrekRenderer_nativeBackKey(JNIEnv*, jclass) { nativeBackKey(); }

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_CragTrekRenderer_nativeOnPause(JNIEnv*, jclass) { nativePause(); }

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_CragTrekRenderer_nativeOnResume(JNIEnv*, jclass)
{
    // The first frame after a resume starts the clock afresh.
    g_lastFrame = -1.0;
    nativeResume();
}

} // extern "C"
