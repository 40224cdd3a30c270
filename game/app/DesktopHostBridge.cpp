/*
 * Answers the game's host requests on a desktop: most only write a log line, while a web link
 * starts the opener as a child process. A link has to pass isOpenableLink() before anything is
 * started. Each started pid stays in children_ until a later openURL() or the destructor finds
 * that it has finished.
 */
#include "app/DesktopHostBridge.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

bool startsWithNoCase(const char* s, const char* prefix)
{
    // The prefix must be lower case, as only s is folded. A shorter s fails at its terminating
    // null, so nothing past it is read.
    for (; *prefix; ++s, ++prefix)
        if (std::tolower(static_cast<unsigned char>(*s)) != *prefix)
            return false;
    return true;
}

} // namespace

DesktopHostBridge::DesktopHostBridge(int hasGSAnswer, std::string opener)
    : hasGSAnswer_(hasGSAnswer), opener_(std::move(opener))
{
}

DesktopHostBridge::~DesktopHostBridge() { reapFinished(); }

void DesktopHostBridge::showAD() { engine::logLine("showAD"); }
void DesktopHostBridge::hideAD() { engine::logLine("hideAD"); }
void DesktopHostBridge::showCB() { engine::logLine("showCB"); }
void DesktopHostBridge::showIT(int code) { engine::logLine("showIT %d", code); }
void DesktopHostBridge::shareME() { engine::logLine("shareME"); }

int DesktopHostBridge::hasGS(int code)
{
    engine::logLine("hasGS %d: %d", code, hasGSAnswer_);
    return hasGSAnswer_;
}

bool DesktopHostBridge::isOpenableLink(const char* link)
{
    if (!link || !(startsWithNoCase(link, "http://") || startsWithNoCase(link, "https://")))
        return false;
    const std::size_t length = std::strlen(link);
    const std::size_t schemeLength = std::tolower(static_cast<unsigned char>(link[4])) == 's' ? 8 : 7;
    if (length == schemeLength)
        return false;
    return std::all_of(link, link + length, [](char c) { return c > 0x20 && c < 0x7f; });
}

void DesktopHostBridge::openURL(const char* link)
{
    reapFinished();
    if (!isOpenableLink(link)) {
        engine::logLine("openURL refused: not a web link");
        return;
    }
    engine::logLine("openURL %s", link);
    std::string target = link;
    char* argv[] = {opener_.data(), target.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    const int rc = posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::logLine("can not start %s: %s", opener_.c_str(), std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

// Openers normally hand the link to a browser and exit at once; their exit status is
// collected later, never waited for, so that the frame never stalls on a browser.
void DesktopHostBridge::reapFinished()
{
    // waitpid gives 0 while the child still runs, which keeps it listed; a collected pid or an
    // error drops it.
    std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}
