/*
 * Keeps the choice in one flag in memory, shared by all callers.
 */
#include "replay/GhostSetting.h"

namespace replay {

namespace {
bool g_ghostShown = true;
}

bool ghostShown() { return g_ghostShown; }

void showGhost(bool on) { g_ghostShown = on; }

} // namespace replay
