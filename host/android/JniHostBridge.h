#pragma once

#include "services/HostBridge.h"

#include <jni.h>
#include <string>

// The Android host's side of the bridge. Every call looks its static method up afresh on
// the host classes, as the host may be replaced between calls; a method that is missing
// or throws leaves no Java exception pending, a void call then does nothing and hasGS
// answers 1.
class JniHostBridge : public HostBridge {
public:
    static constexpr const char* kHostClass = "com/quillmere/cragtrek/cragtrek";
    static constexpr const char* kActivityClass = "com/quillmere/cragtrek/CragTrekActivity";

    // The VM recorded by the library's load hook.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
    // The calling thread's JNI environment, attaching a thread that is not yet a Java one;
    // null without a VM.
    static JNIEnv* env();

    void showAD() override;
    void hideAD() override;
    void showCB() override;
    void showIT(int code) override;
    void shareME() override;
    int hasGS(int code) override;
    void openURL(const char* link) override;

    // The host's language code ("en", "zh"), "en" when it cannot tell.
    std::string language();
};
