/*
 * Each bridge call becomes one static Java call: a StaticMethod on the stack looks up the class
 * and method through the calling thread's environment, makes the call and drops its class
 * reference when it leaves scope. The VM pointer is the only state kept between calls, and
 * setJavaVM has to run first: until then no environment is found, lookups come out empty and the
 * callers take their fallbacks.
 */
#include "JniHostBridge.h"

#include "JavaString.h"
#include "engine/base/Log.h"

namespace {

JavaVM* g_vm = nullptr;

// A JNIEnv is valid only on its own thread, so it is asked for afresh instead of being kept beside
// the VM.
JNIEnv* currentEnv()
{
    if (!g_vm)
        return nullptr;
    void* env = nullptr;
    if (g_vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK)
        return static_cast<JNIEnv*>(env);
    // The rendering thread is a Java thread on Android; any other caller gets attached.
    JNIEnv* attached = nullptr;
    if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK)
        return nullptr;
    return attached;
}

// JNI forbids most calls while an exception is pending, so this runs straight after each lookup
// and each host call.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

// A static method looked up for one call; empty when the class or the method is missing.
class StaticMethod {
public:
    StaticMethod(const char* className, const char* name, const char* signature) : env_(currentEnv()), name_(name)
    {
        if (!env_)
            return;
        // FindClass reports a missing class by a pending exception as well as null, so the
        // exception is cleared before the pointer is tested.
        class_ = env_->FindClass(className);
        if (clearException(env_) || !class_) {
            class_ = nullptr;
            return;
        }
        method_ = env_->GetStaticMethodID(class_, name, signature);
        if (clearException(env_))
            method_ = nullptr;
        if (!method_)
            engine::logLine("host method %s is missing", name);
    }
    ~StaticMethod()
    {
        // A native thread that never returns to Java would otherwise keep one more local reference
        // for each call.
        if (class_)
            env_->DeleteLocalRef(class_);
    }
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    explicit operator bool() const { return method_ != nullptr; }
    JNIEnv* env() const { return env_; }

    template <class... Args>
    void callVoid(Args... args)
    {
        // The arguments travel as C varargs, unchecked against the signature: callers must pass
        // exact JNI types, hence their casts to jint.
        env_->CallStaticVoidMethod(class_, method_, args...);
        finish();
    }
    template <class... Args>
    jint callInt(jint fallback, Args... args)
    {
        // The result means nothing if the method threw, so finish decides first: hasGS then gets
        // its fallback, 1.
        const jint result = env_->CallStaticIntMethod(class_, method_, args...);
        return finish() ? fallback : result;
    }
    template <class... Args>
    jobject callObject(Args... args)
    {
        jobject result = env_->CallStaticObjectMethod(class_, method_, args...);
        return finish() ? nullptr : result;
    }

private:
    // True when the host method threw.
    bool finish()
    {
        if (!clearException(env_))
            return false;
        engine::logLine("host method %s threw", name_);
        return true;
    }

    JNIEnv* env_ = nullptr;
    const char* name_;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
};

void callHostVoid(const char* name)
{
    StaticMethod m(JniHostBridge::kHostClass, name, "()V");
    if (m)
        m.callVoid();
}

} // namespace

void JniHostBridge::setJavaVM(JavaVM* vm) { g_vm = vm; }

JavaVM* JniHostBridge::javaVM() { return g_vm; }

JNIEnv* JniHostBridge::env() { return currentEnv(); }

void JniHostBridge::showAD() { callHostVoid("showAD"); }
void JniHostBridge::hideAD() { callHostVoid("hideAD"); }
void JniHostBridge::showCB() { callHostVoid("showCB"); }
void JniHostBridge::shareME() { callHostVoid("shareME"); }

void JniHostBridge::showIT(int code)
{
    StaticMethod m(kHostClass, "showIT", "(I)V");
    if (m)
        m.callVoid(static_cast<jint>(code));
}

int JniHostBridge::hasGS(int code)
{
    StaticMethod m(kHostClass, "hasGS", "(I)I");
    return m ? m.callInt(1, static_cast<jint>(code)) : 1;
}

void JniHostBridge::openURL(const char* link)
{
    StaticMethod m(kActivityClass, "openURL", "(Ljava/lang/String;)V");
    if (!m)
        return;
    jstring text = newJavaString(m.env(), link);
    if (!text)
        return;
    m.callVoid(text);
    m.env()->DeleteLocalRef(text);
}

std::string JniHostBridge::language()
{
    StaticMethod m(kHostClass, "getCurrentLanguage", "()Ljava/lang/String;");
    if (!m)
        return "en";
    auto* text = static_cast<jstring>(m.callObject());
    if (!text)
        return "en";
    // The characters are copied out before the Java reference is released.
    std::string code = fromJavaString(m.env(), text);
    m.env()->DeleteLocalRef(text);
    return code.empty() ? "en" : code;
}
