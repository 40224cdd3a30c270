#pragma once

#include "services/HostBridge.h"

#include <string>
#include <sys/types.h>
#include <vector>

// The desktop game's host: there are no adverts or share sheet on the desktop, so those
// requests are only logged; web links open in the user's browser through the desktop's
// opener, started directly (never through a shell) and only for http and https links.
class DesktopHostBridge : public HostBridge {
public:
    explicit DesktopHostBridge(int hasGSAnswer = 1, std::string opener = "xdg-open");
    ~DesktopHostBridge() override;
    DesktopHostBridge(const DesktopHostBridge&) = delete;
    DesktopHostBridge& operator=(const DesktopHostBridge&) = delete;

    void showAD() override;
    void hideAD() override;
    void showCB() override;
    void showIT(int code) override;
    void shareME() override;
    int hasGS(int code) override;
    void openURL(const char* link) override;

    // A web link that is safe to hand to an opener: http or https, printable ASCII only.
    static bool isOpenableLink(const char* link);

private:
    void reapFinished();

    int hasGSAnswer_;
    std::string opener_;
    std::vector<pid_t> children_;
};
