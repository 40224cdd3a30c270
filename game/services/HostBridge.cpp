/*
 * Routes the game's requests to its host through one global bridge pointer, which starts out at a
 * built-in stub.
 */
#include "services/HostBridge.h"

namespace {

class StubBridge final : public HostBridge {
public:
    void showAD() override {}
    void hideAD() override {}
    void showCB() override {}
    void showIT(int) override {}
    void shareME() override {}
    int hasGS(int) override { return 1; }
    void openURL(const char*) override {}
};

StubBridge g_stub;
// Never null, since install swaps null for the stub; the calls below rely on it.
HostBridge* g_bridge = &g_stub;

} // namespace

void HostBridge::install(HostBridge* bridge) { g_bridge = bridge ? bridge : &g_stub; }

HostBridge& HostBridge::installed() { return *g_bridge; }

void showADJNI() { g_bridge->showAD(); }
void hideADJNI() { g_bridge->hideAD(); }
void showCBJNI() { g_bridge->showCB(); }
void showITJNI(int code) { g_bridge->showIT(code); }
void shareMEJNI() { g_bridge->shareME(); }
int hasGSJNI(int code) { return g_bridge->hasGS(code); }
// A null link goes on as an empty string.
void openURLJNI(const char* link) { g_bridge->openURL(link ? link : ""); }
