// The library's JNI surface: the load hook and the entries of the host's renderer class,
// com.quillmere.cragtrek.CragTrekRenderer. All of them arrive on the rendering thread.
#include "JavaString.h"
#include "JniAudioBackend.h"
#include "JniHostBridge.h"
#include "JniPlatform.h"
#include "app/NativeStart.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/android/AndroidLog.h"

#include <android/asset_manager_jni.h>
#include <jni.h>

#include <algorithm>
#include <memory>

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
// The host's asset manager, held so that the collector keeps it while the library reads.
jobject g_assets = nullptr;

void toAndroidLog(const char* line) { __android_log_write(engine::kAndroidLogInfo, "cragtrek", line); }

} // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
{
    JniHostBridge::setJavaVM(vm);
    HostBridge::install(&hostBridge());
    engine::setLogSink(toAndroidLog);
    engine::AudioEngine::shared().setBackend(std::make_unique<JniAudioBackend>());
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_CragTrekRenderer_nativeSetContext(JNIEnv* env, jclass,
                                                                                     jobject assets, jstring filesDir)
{
    // Files are found where they were at the start; a later call changes nothing.
    if (nativeHasStarted())
        return;
    if (assets && !g_assets) {
        g_assets = env->NewGlobalRef(assets);
        AAssetManager* manager = g_assets ? AAssetManager_fromJava(env, g_assets) : nullptr;
        platform().setAssetManager(manager);
        engine::FileUtils::shared().setFileSource(platform().assetFiles());
    }
    if (filesDir)
        platform().setFilesDirectory(fromJavaString(env, filesDir));
}

JNIEXPORT void JNICALL Java_com_quillmere_cragtrek_CragTrekRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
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
    case kTouchBegin:
        nativeTouchesBegin(n, idBuffer, xBuffer, yBuffer);
        break;
    case kTouchMove:
        nativeTouchesMove(n, idBuffer, xBuffer, yBuffer);
        break;
    case kTouchEnd:
        nativeTouchesEnd(n, idBuffer, xBuffer, yBuffer);
        break;
    case kTouchCancel:
        nativeTouchesCancel(n, idBuffer, xBuffer, yBuffer);
        break;
    default:
        break;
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
