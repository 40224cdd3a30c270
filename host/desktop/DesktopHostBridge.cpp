/*
 * Answers the game's host calls on a desktop: several are only logged, a share press is kept as a
 * flag, and a web link goes to a separate opener process. openURL checks the link, starts the
 * opener and stores its pid in children_; update later collects those that ended and reports
 * failures. The share flag waits for takeShareRequest, after which shareSaved or shareFailed tells
 * the player the result.
 */
#include "DesktopHostBridge.h"

#include "overlays/HostNotice.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace {

// The prefix must be given in lower case, as only s is folded. A string shorter than the prefix
// fails at its terminating zero, so nothing beyond it is read.
bool startsWithNoCase(const char* s, const char* prefix)
{
    for (; *prefix; ++s, ++prefix)
        if (std::tolower(static_cast<unsigned char>(*s)) != *prefix)
            return false;
    return true;
}

} // namespace

DesktopHostBridge::DesktopHostBridge(std::optional<int> hasGSAnswer, std::string opener)
    : hasGSAnswer_(hasGSAnswer), opener_(std::move(opener))
{
}

// Openers still running are left to finish on their own; only those done are collected.
DesktopHostBridge::~DesktopHostBridge()
{
    std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

void DesktopHostBridge::showAD() { engine::logDebug("showAD"); }
void DesktopHostBridge::hideAD() { engine::logDebug("hideAD"); }
void DesktopHostBridge::showCB() { engine::logDebug("showCB"); }
void DesktopHostBridge::showIT(int code) { engine::logDebug("showIT %d", code); }

void DesktopHostBridge::shareME()
{
    engine::logDebug("shareME");
    shareRequested_ = true;
}

int DesktopHostBridge::hasGS(int code)
{
    const int answer = hasGSAnswer_.value_or(kNoAdverts);
    engine::logDebug("hasGS %d: %d", code, answer);
    return answer;
}

bool DesktopHostBridge::isOpenableLink(const char* link)
{
    if (!link || !(startsWithNoCase(link, "http://") || startsWithNoCase(link, "https://")))
        return false;
    const std::size_t length = std::strlen(link);
    const std::size_t schemeLength = std::tolower(static_cast<unsigned char>(link[4])) == 's' ? 8 : 7;
    if (length == schemeLength)
        return false;
    // Bytes from 0x80 up fail too: they are negative where char is signed and above 0x7f where it
    // is not.
    return std::all_of(link, link + length, [](char c) { return c > 0x20 && c < 0x7f; });
}

void DesktopHostBridge::openURL(const char* link)
{
    update();
    if (!isOpenableLink(link)) {
        engine::logLine("openURL refused: not a web link");
        HostNotice::show("That link is not a web address, so it was not opened.");
        return;
    }
    engine::logDebug("openURL %s", link);
    std::string target = link;
    char* argv[] = {opener_.data(), target.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
    const int rc = posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::logLine("can not start %s: %s", opener_.c_str(), std::strerror(rc));
        HostNotice::show("The link could not be opened: " + opener_ + " is not available.");
        return;
    }
    children_.push_back(pid);
}

// Openers normally hand the link to a browser and exit at once; their exit status is
// collected here, never waited for, so that the frame never stalls on a browser.
void DesktopHostBridge::update()
{
    std::erase_if(children_, [this](pid_t pid) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == 0)
            return false;
        // When waitpid returns -1 there is no child to collect and status was not filled in, so
        // the pid is dropped without a notice.
        if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            engine::logLine("%s could not open the link", opener_.c_str());
            HostNotice::show("The link could not be opened: " + opener_ + " failed.");
        }
        return true;
    });
}

// Reading clears the flag, so several presses before one call give a single screenshot.
bool DesktopHostBridge::takeShareRequest() { return std::exchange(shareRequested_, false); }

void DesktopHostBridge::shareSaved(const std::string& path)
{
    engine::logDebug("screenshot saved to %s", path.c_str());
    HostNotice::show("Screenshot saved to " + path);
}

void DesktopHostBridge::shareFailed(const std::string& reason)
{
    engine::logLine("can not save the screenshot: %s", reason.c_str());
    HostNotice::show("The screenshot could not be saved: " + reason);
}
