#pragma once

// What the game asks of its host application: adverts, sharing, links and a few yes/no
// questions. The Android host answers through JNI; the desktop game, tests and the JVM
// harness install their own. Until a host installs one, a stub shows nothing and answers
// hasGS with 1, which is enough to play.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    virtual void showAD() = 0;
    virtual void hideAD() = 0;
    virtual void showCB() = 0;
    virtual void showIT(int code) = 0;
    virtual void shareME() = 0;
    virtual int hasGS(int code) = 0;
    virtual void openURL(const char* link) = 0;

    // Not owned; null puts the stub back.
    static void install(HostBridge* bridge);
    static HostBridge& installed();
};

// The calls the screens make; each goes to the installed bridge.
void showADJNI();
void hideADJNI();
void showCBJNI();
void showITJNI(int code);
void shareMEJNI();
int hasGSJNI(int code);
void openURLJNI(const char* link);
